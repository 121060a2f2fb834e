#pragma once
// A headless scene with a physics world stepped by the engine's fixed step, and a probe
// component that records the contact callbacks it gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

namespace physics_test {

using namespace engine;

class ContactProbe : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    triggers.push_back(other.gameObject().name());
    if (onTrigger) onTrigger(other);
  }
  void OnCollisionEnter(Collision& collision) override {
    collisions.push_back(collision);
    collisionNames.push_back(collision.gameObject->name());
    if (onCollision) onCollision(collision);
  }
  std::vector<std::string> triggers;
  std::vector<Collision> collisions;
  std::vector<std::string> collisionNames;
  std::function<void(Collider&)> onTrigger;
  std::function<void(Collision&)> onCollision;
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    engine.fixedStepHook = [this] { ++steps; };  // the engine steps its own world just before
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(Engine::kHeadlessFrame);
  }

  GameObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
    GameObject& object = engine.scenes().GetActiveScene().CreateObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    return object;
  }
  BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.f),
                   int layer = 0) {
    return Object(name, position, layer).AddComponent<BoxCollider>(size);
  }
  SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius = 0.5f, int layer = 0) {
    return Object(name, position, layer).AddComponent<SphereCollider>(radius);
  }

  // Runs frames until the physics world has stepped n more times.
  void RunSteps(int n) {
    const int target = steps + n;
    while (steps < target) engine.Frame(Engine::kHeadlessFrame);
  }
  void RunSeconds(double seconds) { engine.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The name of what a ray hits, or "" for nothing.
  std::string HitName(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = PhysicsWorld::kInfinity,
                      int mask = LayerMask::kAllLayers) {
    RaycastHit hit;
    if (!world.Raycast(origin, direction, hit, maxDistance, mask)) return "";
    return hit.gameObject()->name();
  }

  Engine engine;
  PhysicsWorld& world = engine.physics();
  int steps = 0;
};

}  // namespace physics_test
