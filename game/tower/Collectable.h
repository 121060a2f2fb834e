#pragma once
// A pick-up: touched by the player (layer 8) it announces OnCollectable and destroys its own
// object; other contacts are ignored.
#include "engine/scene/Component.h"

namespace game {

class Collectable : public engine::Component {
 public:

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _collected = false;
};

}  // namespace game
