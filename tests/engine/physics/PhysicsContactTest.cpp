// Trigger and collision callbacks, driven step by step through the engine's fixed step.
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsContactTest : public PhysicsFixture {
 protected:
  // A static trigger moved by its Transform (a bullet) and a static brick ahead of it.
  void SetUp() override {
    bullet = &Sphere("bullet", {0, 0, 0}, 0.05f);
    bullet->SetTrigger(true);
    bulletProbe = &bullet->gameObject().AddComponent<ContactProbe>();
    brick = &Box("brick", {0, 0, 1}, {0.14f, 0.12f, 0.08f}, 17);
    brickProbe = &brick->gameObject().AddComponent<ContactProbe>();
  }
  void MoveBullet(float z) {
    bullet->transform().SetPosition({0, 0, z});
    RunSteps(1);
  }
  SphereCollider* bullet = nullptr;
  BoxCollider* brick = nullptr;
  ContactProbe* bulletProbe = nullptr;
  ContactProbe* brickProbe = nullptr;
};

TEST_F(PhysicsContactTest, TriggerEnterReachesBothSidesOncePerContactStart) {
  for (float z = 0.f; z < 0.9f; z += 0.1f) MoveBullet(z);
  EXPECT_TRUE(bulletProbe->triggers.empty());  // near is not touching
  MoveBullet(0.95f);
  MoveBullet(1.f);
  RunSteps(5);  // resting inside: still the same contact
  EXPECT_EQ(bulletProbe->triggers, (std::vector<std::string>{"brick"}));
  EXPECT_EQ(brickProbe->triggers, (std::vector<std::string>{"bullet"}));
  EXPECT_TRUE(brickProbe->collisions.empty());  // a trigger pushes nothing
  MoveBullet(2.f);
  MoveBullet(1.f);
  EXPECT_EQ(bulletProbe->triggers.size(), 2u);
  EXPECT_EQ(brickProbe->triggers.size(), 2u);
}

TEST_F(PhysicsContactTest, IgnoredLayersNeverTouchButStayInQueries) {
  world.IgnoreLayerCollision(11, 11);
  SphereCollider& a = Sphere("a", {5, 0, 0}, 0.2f, 11);
  a.SetTrigger(true);
  auto& probe = a.gameObject().AddComponent<ContactProbe>();
  SphereCollider& b = Sphere("b", {5, 0, 0.1f}, 0.2f, 11);
  b.SetTrigger(true);
  Sphere("c", {5, 0, -0.1f}, 0.2f, 12).SetTrigger(true);
  RunSteps(3);
  EXPECT_EQ(probe.triggers, (std::vector<std::string>{"c"}));
  EXPECT_TRUE(world.GetIgnoreLayerCollision(11, 11));
  EXPECT_FALSE(world.GetIgnoreLayerCollision(11, 12));
  EXPECT_EQ(HitName({5, 0, 5}, {0, 0, -1}, 100.f, LayerMask::Bit(11)), "b");
}

TEST_F(PhysicsContactTest, ColliderThatComesBackStartsAFreshContact) {
  MoveBullet(1.f);
  brick->gameObject().SetActive(false);  // a pool takes it back
  RunSteps(2);
  brick->gameObject().SetActive(true);
  RunSteps(2);
  EXPECT_EQ(bulletProbe->triggers.size(), 2u);
  brick->SetEnabled(false);
  RunSteps(1);
  brick->SetEnabled(true);
  RunSteps(1);
  EXPECT_EQ(bulletProbe->triggers.size(), 3u);
}

TEST_F(PhysicsContactTest, DestroyingTheObjectsInACallbackIsSafe) {
  // The bullet breaks what it touches and goes back to its pool, all inside its callback.
  std::vector<std::string> calls;  // the probes themselves are gone after the frame
  bulletProbe->onTrigger = [&](Collider& other) {
    calls.push_back("bullet<-" + other.gameObject().name());
    other.SetEnabled(false);
    GameObject::Destroy(&other.gameObject());
    GameObject::Destroy(&bullet->gameObject());
  };
  brickProbe->onTrigger = [&](Collider&) { calls.push_back("brick<-bullet"); };
  auto& second = Box("second", {0, 0, 1.05f}, {0.14f, 0.12f, 0.08f}, 17).gameObject().AddComponent<ContactProbe>();
  second.onTrigger = [&](Collider&) { calls.push_back("second<-bullet"); };
  MoveBullet(1.f);  // the step, then the end of the frame that destroys them
  // Both contacts reach the bullet, whose object is only marked for destruction; each brick
  // left the world in the bullet's call, so its own side is not called.
  EXPECT_EQ(calls, (std::vector<std::string>{"bullet<-brick", "bullet<-second"}));
  RunSteps(3);
  EXPECT_EQ(world.colliderCount(), 0u);
  EXPECT_EQ(world.touchingPairCount(), 0u);
}

TEST_F(PhysicsContactTest, CallbackThatDeactivatesTheOtherSideEndsThatContact) {
  bulletProbe->onTrigger = [&](Collider& other) { other.gameObject().SetActive(false); };
  MoveBullet(1.f);
  EXPECT_EQ(bulletProbe->triggers.size(), 1u);
  EXPECT_TRUE(brickProbe->triggers.empty());
  EXPECT_EQ(HitName({0, 0, -1}, {0, 0, 1}, 99, LayerMask::Bit(17)), "");
}

class FallingBodyTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    ground = &Box("ground", {0, 0, 0}, {4, 1, 4}, 15);
    groundProbe = &ground->gameObject().AddComponent<ContactProbe>();
    GameObject& cube = Object("cube", {0, 2, 0}, 10);
    cube.AddComponent<BoxCollider>(glm::vec3(0.2f));
    body = &cube.AddComponent<Rigidbody>();
    cubeProbe = &cube.AddComponent<ContactProbe>();
  }
  BoxCollider* ground = nullptr;
  Rigidbody* body = nullptr;
  ContactProbe* groundProbe = nullptr;
  ContactProbe* cubeProbe = nullptr;
};

TEST_F(FallingBodyTest, LandsOnTheBoxWithOneCollisionEnter) {
  RunSeconds(4);  // long enough to land, settle and fall asleep
  const glm::vec3 rest = body->transform().position();
  EXPECT_NEAR(rest.y, 0.6f, 0.02f);  // ground top 0.5 + half the cube
  EXPECT_NEAR(rest.x, 0.f, 0.01f);
  ASSERT_EQ(cubeProbe->collisions.size(), 1u);
  ASSERT_EQ(groundProbe->collisions.size(), 1u);
  const Collision& hit = cubeProbe->collisions[0];
  EXPECT_EQ(hit.gameObject, &ground->gameObject());
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_GT(hit.normal.y, 0.9f);  // from the ground up to the cube
  EXPECT_GT(hit.relativeVelocity.y, 3.f);  // the ground, seen from a cube falling at about 5 m/s
  EXPECT_NEAR(hit.point.y, 0.5f, 0.1f);  // a discrete step lands a little inside
  const Collision& felt = groundProbe->collisions[0];
  EXPECT_EQ(felt.rigidbody, body);
  EXPECT_LT(felt.relativeVelocity.y, -3.f);
  EXPECT_TRUE(cubeProbe->triggers.empty());
}

TEST_F(FallingBodyTest, RelandingAfterBeingThrownIsANewContact) {
  RunSeconds(2);
  body->AddForce({0, 4, 0}, ForceMode::VelocityChange);
  RunSeconds(2);
  EXPECT_EQ(cubeProbe->collisions.size(), 2u);
}

TEST_F(FallingBodyTest, TransformMoveTeleportsTheBodyAndDeactivationStopsIt) {
  RunSeconds(2);
  body->transform().SetPosition({3, 5, 0});  // beside the ground
  RunSteps(1);
  EXPECT_NEAR(body->transform().position().x, 3.f, 1e-4f);
  EXPECT_LT(body->transform().position().y, 5.f);
  body->gameObject().SetActive(false);
  EXPECT_EQ(body->velocity(), glm::vec3(0.f));
  body->transform().SetPosition({0, 2, 0});
  body->gameObject().SetActive(true);
  RunSeconds(2);
  EXPECT_NEAR(body->transform().position().y, 0.6f, 0.02f);
  EXPECT_EQ(cubeProbe->collisions.size(), 2u);
}

TEST_F(FallingBodyTest, ConstraintsGravityAndKinematicShapeTheMotion) {
  body->SetUseGravity(false);
  body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  RunSeconds(1);
  EXPECT_NEAR(body->transform().position().x, 1.f, 0.05f);
  EXPECT_NEAR(body->transform().position().y, 2.f, 1e-3f);

  body->SetUseGravity(true);
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY);
  const glm::vec3 frozen = body->transform().position();
  RunSeconds(1);
  EXPECT_NEAR(body->transform().position().x, frozen.x, 1e-3f);
  EXPECT_NEAR(body->transform().position().y, frozen.y, 1e-3f);

  body->SetConstraints(RigidbodyConstraints::None);
  body->SetKinematic(true);
  body->transform().SetPosition({0, 3, 0});
  RunSeconds(1);
  EXPECT_NEAR(body->transform().position().y, 3.f, 1e-4f);  // only its Transform moves it
  body->SetKinematic(false);
  RunSeconds(2);
  EXPECT_NEAR(body->transform().position().y, 0.6f, 0.02f);
}

TEST_F(FallingBodyTest, BodyAsleepOnASupportThatGoesFalls) {
  Box("floor", {0, -3, 0}, {4, 1, 4});
  RunSeconds(4);
  ASSERT_TRUE(body->IsSleeping());
  ground->SetEnabled(false);
  RunSeconds(1);
  EXPECT_LT(body->transform().position().y, 0.f);
}

// A floor of solids switched off and back on at once, as a sliding floor's bricks are, while a
// body falls towards it: rays see them at once and the body lands on them, once.
TEST_F(FallingBodyTest, SolidsThatComeBackTogetherCatchAFallingBody) {
  ground->SetEnabled(false);
  std::vector<BoxCollider*> tiles;
  for (int x = -1; x <= 1; ++x)
    for (int z = -1; z <= 1; ++z) tiles.push_back(&Box("tile", {x * 1.f, -1.f, z * 1.f}, {1, 0.2f, 1}));
  for (BoxCollider* tile : tiles) tile->SetEnabled(false);
  RunSteps(10);  // falling, nothing below
  for (BoxCollider* tile : tiles) tile->SetEnabled(true);
  EXPECT_EQ(HitName({0, 5, 0}, {0, -1, 0}), "cube");
  EXPECT_EQ(HitName({0.9f, 5, 0.9f}, {0, -1, 0}), "tile");
  RunSeconds(4);
  EXPECT_NEAR(body->transform().position().y, -0.8f, 0.02f);  // tile top -0.9 + half the cube
  ASSERT_EQ(cubeProbe->collisionNames, (std::vector<std::string>{"tile"}));
  EXPECT_TRUE(groundProbe->collisions.empty());
}

TEST_F(FallingBodyTest, ImpulseDependsOnMass) {
  body->SetUseGravity(false);
  body->SetMass(2.f);
  body->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body->velocity().x, 2.f, 1e-4f);
  body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body->velocity().x, 3.f, 1e-4f);
}

// A world that dies before the scene must leave its colliders harmless.
TEST(PhysicsWorldLifetimeTest, CollidersOutliveTheirWorld) {
  Engine engine;
  engine.scenes().SetBuild({{"S", nullptr}});
  engine.scenes().LoadScene(0);
  engine.Frame(Engine::kHeadlessFrame);
  GameObject* cube = nullptr;
  {
    PhysicsWorld world;
    PhysicsWorld::SetCurrent(&world);
    cube = &engine.scenes().GetActiveScene().CreateObject("cube");
    cube->AddComponent<BoxCollider>();
    cube->AddComponent<Rigidbody>();
    engine.scenes().GetActiveScene().CreateObject("wall").AddComponent<BoxCollider>();
    EXPECT_EQ(world.colliderCount(), 2u);
  }
  PhysicsWorld next;
  PhysicsWorld::SetCurrent(&next);
  EXPECT_EQ(next.colliderCount(), 0u);
  cube->SetActive(false);
  cube->SetActive(true);  // rejoins the current world
  EXPECT_EQ(next.colliderCount(), 1u);
  GameObject::Destroy(cube);
  engine.Frame(Engine::kHeadlessFrame);
  EXPECT_EQ(next.colliderCount(), 0u);
}

}  // namespace
}  // namespace physics_test
