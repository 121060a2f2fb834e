#pragma once
// What a break pays out visibly: burst and coin pools, income pop-ups, the shredder, the rope
// variant, props, the player marker and the follow camera.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

class DestructionContent {
 public:
  // ropeHolder and shredderHolder are the map's prop holders (PlatformController switches them).
  static void Build(engine::Scene& scene, engine::GameObject& ropeHolder, engine::GameObject& shredderHolder);
};

}  // namespace content
