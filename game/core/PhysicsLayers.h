#pragma once
// The game's physics layers, in one place: which objects sit on which layer. The scenes put
// objects on these layers and the components test contacts and aim rays with them.
namespace game {

struct PhysicsLayers {
  static constexpr int kPlayer = 8;          // what picks up collectables
  static constexpr int kBurstCube = 10;      // pieces of a broken brick
  static constexpr int kBullet = 11;         // bullets (which ignore each other)
  static constexpr int kRopeLink = 13;       // links of the soft ropes
  static constexpr int kCountedPiece = 14;   // pieces the rope has already counted
  static constexpr int kShredderGround = 15; // the floor under the shredder
  static constexpr int kBrick = 17;          // the tower's bricks (what taps and turrets aim at)
  static constexpr int kShredder = 19;       // the shredder's mouth
};

}  // namespace game
