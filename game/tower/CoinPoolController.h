#pragma once
// The coin pool: while active it pops a coin with a spark and a value label wherever a burst's
// cubes were shredded (OnCoinSpawnParticle), near the tower's axis at the shredding height,
// and takes it back 1.5 seconds later. It shows money; it never adds any. So that labels stay
// readable when coins pour in, a coin that pops soon after the last labelled one adds its value
// to that label and shows none of its own, and each new label takes the next of a few places
// across the pit.
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "game/core/PoolManager.h"
#include "game/tower/CoinController.h"

namespace game {

class CoinPoolController : public PoolManager<CoinController> {
 public:
  static constexpr float kSpreadX = 1.f;  // around the axis, whatever the shredding point
  static constexpr float kSpreadZ = 0.5f;
  static constexpr float kStartScale = 0.1f;
  static constexpr float kGrowDelay = 0.2f;
  static constexpr float kGrowSeconds = 0.4f;
  static constexpr float kLifeSeconds = 1.5f;
  static inline const glm::vec3 kSparkEuler{-90.f, 0.f, 0.f};  // the spark's cone points up
  static constexpr float kMergeSeconds = 0.5f;  // a coin this soon after a label joins it
  static constexpr int kLabelPlaces = 3;
  static constexpr float kLabelPlaceStep = 0.9f;  // between the places, across the axis

  using PoolManager::PoolManager;

  void OnEnable() override;
  void OnDisable() override;

  // income 0 shows the map's Income instead.
  void SpawnCoin(glm::vec3 spawnPos, float income, engine::Color coinMat, engine::Color brickMat);

 private:
  void Retire(CoinController& coin);
  void ShowValue(CoinController& coin, float income);

  engine::Ref<CoinController> _labelled;  // the coin whose label sums the latest values
  float _labelledSince = 0.f;
  double _labelledSum = 0.0;
  int _nextPlace = 0;
};

}  // namespace game
