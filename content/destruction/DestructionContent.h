#pragma once
// What a break pays out visibly: burst and coin pools, income pop-ups, the shredder, the rope
// variant, props, the player marker and the follow camera.
#include "game/tower/RopeController.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

class DestructionContent {
 public:
  // ropeHolder and shredderHolder are the map's prop holders (PlatformController switches them);
  // boostUi reads the skill counter the rope fills with.
  static void Build(engine::Scene& scene, engine::GameObject& ropeHolder, engine::GameObject& shredderHolder,
                    game::RopeController::BoostUiSource boostUi);
};

}  // namespace content
