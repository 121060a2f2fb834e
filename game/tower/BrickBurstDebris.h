#pragma once
// The shredder bursts' cubes, off the rigid-body world: one system, stepped in its FixedUpdate,
// that keeps every live burst's cubes as balls which fall, land on the shredder's ground and
// are drawn into its mouth, writes their Transforms after each step, and hands landings and
// arrivals in the mouth to the shredder's parts. A cube moved by hand carries on from where it
// was put. Its Rigidbody stays out of the world and mirrors the cube's velocity.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/BallWorld.h"
#include "engine/scene/Component.h"
#include "game/tower/BrickBurst.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class ExplodeObjectControllerAndroid;
class ShredderController;

class BrickBurstDebris : public engine::Component {
 public:
  static constexpr uint32_t kNotLive = ~0u;
  // What the cubes' old bodies had: no drag and no bounce, friction 0.5 against the ground's 0.5.
  static engine::BallWorld::Settings CubeSettings();

  BrickBurstDebris() : _world(CubeSettings()) {}

  // A shredder part takes part through its box: a trigger is a mouth, a solid box a floor.
  void AddPart(ShredderController& part, const engine::BoxCollider& box);
  void RemovePart(ShredderController& part);

  // The burst's cubes start from where they are with this velocity (again, if it is live).
  void Launch(ExplodeObjectControllerAndroid& burst, const glm::vec3& velocity);
  void StopCubes(ExplodeObjectControllerAndroid& burst);
  // The burst left play: its cubes are no longer stepped.
  void Release(ExplodeObjectControllerAndroid& burst);

  void FixedUpdate() override;
  void OnDestroy() override;

  size_t liveBursts() const { return _live.size(); }
  const engine::BallWorld& world() const { return _world; }

 private:
  struct Cube {
    uint32_t ball = 0;
    engine::Transform* transform = nullptr;
    engine::Rigidbody* mirror = nullptr;
    uint64_t writtenVersion = 0;
    glm::vec3 forward{0.f, 0.f, 1.f};
  };
  struct Live {
    ExplodeObjectControllerAndroid* burst = nullptr;
    std::array<Cube, BrickBurst::kMaxCubes> cubes;
    int count = 0;
  };
  struct Owner {
    uint32_t live = kNotLive;
    int cube = 0;
  };
  struct Part {
    ShredderController* part = nullptr;
    const engine::BoxCollider* box = nullptr;
    int index = -1;
    bool sensor = false;
  };

  void PlacePart(const Part& part);
  void Steer(Live& live);
  void WriteBack(Live& live, float dt);
  void Dispatch();

  engine::BallWorld _world;
  std::vector<Live> _live;
  std::vector<Owner> _owners;  // by ball
  std::vector<Part> _parts;
};

}  // namespace game
