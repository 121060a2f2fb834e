#pragma once
// One part of the shredder under the tower, on its layer: the ground (15), where burst cubes
// land and start being drawn in, or the mouth (19, a trigger), where the first cube of a burst
// shows the burst's value and the burst goes back to its pool. Contacts from other layers
// are ignored.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class ExplosionPoolManagerAndroid;

class ShredderController : public engine::Component {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;

 private:
  engine::Ref<ExplosionPoolManagerAndroid> _poolManager;
  bool _warnedNoPool = false;
};

}  // namespace game
