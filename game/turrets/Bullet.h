#pragma once
// One bullet as plain data, a slot of the BulletPool that steps it. A turret takes a slot,
// places and resets it and fires it: an aimed bullet flies to the brick its turret reserved
// and breaks it on arrival; an unaimed one flies toward the world's vertical axis and breaks
// the first brick its path meets; an unstoppable one breaks every brick its path passes.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/TrailPath.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

struct Bullet {
  enum class Arrival { ReturnOnly, BreakTarget };

  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // the barrel's at firing: how the look is turned
  int look = -1;                           // which of the pool's looks shows; -1 none
  engine::Ref<engine::GameObject> Target;  // the reserved brick of an aimed bullet
  bool isHit = false;
  bool isUnstoppable = false;
  int laserLevel = 0;
  bool active = false;

  // The flight: a straight line to a fixed point at a fixed speed.
  bool flying = false;
  glm::vec3 destination{0.f};
  float speed = 0.f;
  Arrival arrival = Arrival::ReturnOnly;
  bool stopsAtFirstBrick = false;  // unaimed and stoppable
  double targetBreakAt = -1.0;     // unstoppable and aimed: game time its target breaks
  engine::TrailPath trail;

  // Stops the flight, clears the trail and forgets the target.
  void ResetBullet() {
    flying = false;
    targetBreakAt = -1.0;
    stopsAtFirstBrick = false;
    trail.Clear();
    Target.Reset();
    isHit = false;
    isUnstoppable = false;
  }
};

}  // namespace game
