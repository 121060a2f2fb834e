#pragma once
// The shredder under the tower, inside the map's shredder holder: its burst pool, the ground
// (a platform on the ground layer, where cubes land and start being drawn in) and the mouth
// (a trigger filling the pit under the tower, where each burst shows its value once), and
// their look: a round platform with a striped rim round a dark pit with spinning blades.
namespace engine {
class GameObject;
}

namespace content {

class ShredderContent {
 public:
  static void Build(engine::GameObject& shredderHolder);
};

}  // namespace content
