#pragma once
// The rope variant's collecting prop: a rope under the tower (its child 0 holds the rope)
// that catches the rope bursts' pieces and lets them hang, shows their value (every piece up
// to the 50th, then every tenth), turns from green to red and pulls tighter as the skill panel
// approaches, and tears when the panel opens; a fresh rope replaces it a second later and
// every hanging burst goes back to its pool. A full rope lets pieces fall through uncounted.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
class SoftRope;
}  // namespace engine

namespace game {

class ExplodeObjectController;
class ExplosionPoolManager;

class RopeController : public engine::Component {
 public:
  static constexpr int kMaxHanging = 200;      // from here on the oldest goes back to the pool
  static constexpr int kAlwaysShownUpTo = 50;  // from here on only every tenth piece shows its value
  static constexpr int kShownEvery = 10;
  static constexpr float kReplaceSeconds = 1.f;
  static inline const engine::Color kCalmColour{0.33f, 0.78f, 0.18f, 1.f};
  static inline const engine::Color kFullColour{0.83f, 0.f, 0.01f, 1.f};
  static constexpr float kCalmStretch = 0.4f;
  static constexpr float kFullStretch = 0.35f;
  static constexpr const char* kSpectatorScene = "LeaderBoardScene";

  // The boost HUD's skill counter as the rope reads it.
  struct SkillCounter {
    int BrickDestroyCounter = 0;
    int TargetColorChangeLimit = 0;
  };
  // Reads the scene's boost HUD; nullopt when the scene has none.
  using BoostUiSource = std::function<std::optional<SkillCounter>()>;

  // ropeControllerObj: template of a fresh rope holder (a SoftRope with a MeshRenderer among its children).
  RopeController(std::shared_ptr<const engine::Prefab> ropeControllerObj, BoostUiSource boostUiManager);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void TearRope();
  void CalculateRopeThings();

  int brickCounter() const { return _brickCounter; }
  // Hanging bursts, oldest first.
  const std::vector<engine::Ref<ExplodeObjectController>>& allExplodedObj() const { return _allExplodedObj; }
  engine::SoftRope* rope() const { return _rope.Get(); }

 private:
  void FindRope();
  void ReplaceRope();
  void PutBack(ExplodeObjectController& burst);
  bool InSpectatorScene() const;
  std::optional<SkillCounter> ReadSkillCounter();

  engine::Ref<engine::SoftRope> _rope;
  engine::Ref<engine::MeshRenderer> _ropeMeshRenderer;
  int _brickCounter = 0;
  BoostUiSource _boostUiManager;
  std::shared_ptr<const engine::Prefab> _ropeControllerObj;
  std::vector<engine::Ref<ExplodeObjectController>> _allExplodedObj;
  engine::Ref<ExplosionPoolManager> _poolManager;
  bool _replacing = false;
  bool _warnedNoBoostUi = false;
};

}  // namespace game
