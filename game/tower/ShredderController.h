#pragma once
// One part of the shredder under the tower, on its layer: the ground (15, a solid box), where
// burst cubes land and start being drawn in, or the mouth (19, a trigger box), where the first
// cube of a burst shows the burst's value and the burst goes back to its pool. Its box joins the
// scene's BrickBurstDebris, which reports the cubes that meet it; cubes on other layers are
// ignored.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BrickBurstDebris;
class ExplosionPoolManagerAndroid;

class ShredderController : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // A cube started touching this part (the ground's rule) or entered it (the mouth's rule).
  void CubeTouched(engine::GameObject& cube);
  void CubeEntered(engine::GameObject& cube);

 private:
  void Join();

  engine::Ref<ExplosionPoolManagerAndroid> _poolManager;
  engine::Ref<BrickBurstDebris> _debris;
  bool _started = false;
  bool _warnedNoPool = false;
};

}  // namespace game
