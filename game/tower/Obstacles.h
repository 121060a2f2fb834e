#pragma once
// A prop that announces every trigger contact on OnObstacleHit (nothing listens in this game).
#include "engine/scene/Component.h"

namespace game {

class Obstacles : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
