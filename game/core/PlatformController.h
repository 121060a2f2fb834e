#pragma once
// Scene props of a map: the rope variant is off, the shredder on.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class PlatformController : public engine::Component {
 public:
  PlatformController(engine::Ref<engine::GameObject> ropeHolder, engine::Ref<engine::GameObject> shredderHolder)
      : _ropeHolder(std::move(ropeHolder)), _shredderHolder(std::move(shredderHolder)) {}
  void Awake() override;

 private:
  engine::Ref<engine::GameObject> _ropeHolder;
  engine::Ref<engine::GameObject> _shredderHolder;
};

}  // namespace game
