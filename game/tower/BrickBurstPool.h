#pragma once
// The burst pool of one collecting prop (the shredder's or the rope's): while active it hears
// every brick break and puts a burst of the brick's colour where the brick was, thrown along
// the break's outward direction, carrying the break's level value and a coin colour drawn
// from its coin materials. A dry pool makes one more burst, which stays once it is returned.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/PoolManager.h"

namespace game {

template <class T>
class BrickBurstPool : public PoolManager<T> {
 public:
  static constexpr int kCoinColourChoices = 3;
  static inline const glm::vec3 kSecondCubeOffset{0.274f, 0.f, 0.181f};

  struct Settings {
    std::shared_ptr<const engine::Prefab> breakBrickParticle;
    std::vector<engine::Material> coinMaterials;  // at least three
    int size = 0;
  };

  BrickBurstPool() = default;
  explicit BrickBurstPool(Settings settings)
      : PoolManager<T>(settings.breakBrickParticle, settings.size),
        _breakBrickParticle(std::move(settings.breakBrickParticle)),
        _coinMaterials(std::move(settings.coinMaterials)) {}

  // A pool handed its copies already (Adopt) keeps them instead of making its own.
  void Awake() override {
    if (this->m_freeList.empty()) this->FillPool();
  }
  void OnEnable() override { EventManager::OnBrickParticlePlayer.Subscribe(this, &BrickBurstPool::BreakBrickParticle); }
  void OnDisable() override {
    EventManager::OnBrickParticlePlayer.Unsubscribe(this, &BrickBurstPool::BreakBrickParticle);
  }

  // mat may be null (a brick without a renderer): the burst is then white.
  void BreakBrickParticle(glm::vec3 spawnPos, const engine::Material* mat, glm::vec3 lookPos, float income) {
    bool wasEmpty = false;
    T* burst = this->Get([&wasEmpty](bool isEmpty) { wasEmpty = isEmpty; });
    if (wasEmpty) {
      burst = this->MakeCopy(nullptr);
      if (burst) this->m_usedList.push_back(burst->RefTo(burst));  // counted as handed out until it is back
    }
    if (!burst) return;

    engine::Transform& t = burst->transform();
    const float length = glm::length(lookPos);
    t.SetPositionAndRotation(spawnPos, length > 1e-6f ? engine::LookRotation(lookPos / length) : glm::quat(1, 0, 0, 0));
    if (t.childCount() > 0) PlaceCube(t.GetChild(0), glm::vec3(0.f));
    if (t.childCount() > 1) PlaceCube(t.GetChild(1), kSecondCubeOffset);

    burst->LaserLevel = income;
    burst->IsHitRope = false;
    burst->StopCubes();
    burst->ShouldRotateOrbital = false;

    burst->ClearTrails();
    burst->gameObject().SetActive(true);
    if (t.childCount() > 0) t.GetChild(0).gameObject().SetLayer(PhysicsLayers::kBurstCube);

    burst->SetParticleSettings(mat ? mat->color : engine::Colors::White);
    burst->CoinMat = CoinColour();
  }

  // Takes a copy built in place under the pool (inactive) before the pool wakes, so a pool in
  // a holder that is switched on during play makes nothing at that moment.
  void Adopt(T& copy) { this->m_freeList.push_back(copy.RefTo(&copy)); }

  const std::vector<engine::Material>& coinMaterials() const { return _coinMaterials; }

 private:
  // A cube of the last spawn may have tumbled: it starts square to the burst again.
  static void PlaceCube(engine::Transform& cube, const glm::vec3& localPosition) {
    cube.SetLocalPosition(localPosition);
    cube.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }

  engine::Color CoinColour() {
    const int r = engine::Random::Range(0, kCoinColourChoices);
    if (_coinMaterials.empty()) return engine::Colors::White;
    if (static_cast<size_t>(r) >= _coinMaterials.size()) {
      if (!_warnedFewMaterials)
        engine::Log::Warning("Burst pool " + this->gameObject().name() + " has fewer than three coin materials");
      _warnedFewMaterials = true;
      return _coinMaterials[static_cast<size_t>(r) % _coinMaterials.size()].color;
    }
    return _coinMaterials[static_cast<size_t>(r)].color;
  }

  std::shared_ptr<const engine::Prefab> _breakBrickParticle;
  std::vector<engine::Material> _coinMaterials;
  bool _warnedFewMaterials = false;
};

}  // namespace game
