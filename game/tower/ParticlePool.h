#pragma once
// The income pop-ups: a few floating "income" texts that appear in turn beside the player's
// carrier each time money or the income rate changes, and read the map's Income as it was
// when play started. When every pop-up is showing, a change shows nothing.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ParticlePool : public engine::Component {
 public:
  static inline const glm::vec3 kOffset{1.f, 0.5f, 0.f};
  static constexpr float kShowSeconds = 0.75f;

  ParticlePool() = default;
  // incomeParticles: the pop-ups, each with a 3D text under it (the scene's list).
  explicit ParticlePool(std::vector<engine::Ref<engine::GameObject>> incomeParticles);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void SetInComeAmount();
  void ShowIncome();

  float incomeAmount() const { return _incomeAmount; }
  size_t freeCount() const { return _incomeParticles.size(); }
  size_t totalCount() const { return _allParticles.size(); }

 private:
  // Where pop-ups appear: the marked carrier, or this pool's own place when there is none.
  glm::vec3 IncomePosition();

  std::vector<engine::Ref<engine::GameObject>> _incomeParticles;  // free ones, in turn
  std::vector<engine::Ref<engine::GameObject>> _allParticles;
  float _incomeAmount = 0;
  engine::Ref<engine::GameObject> _incomePos;
};

}  // namespace game
