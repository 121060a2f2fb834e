// Colliders below a Rigidbody are its parts: a kinematic tower turns them all as one body.
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Checks that box colliders two levels below a kinematic Rigidbody act as one body, while queries
// and contacts still name the single brick. SetUp builds the tower anew for each tower test; the
// test then changes a Transform, a collider or the body itself and asks the world what it sees.
// Transform changes are checked after RunSteps(1), whereas switching or resizing a collider must
// show in the very next query. The last test puts a dynamic body on the plain fixture instead.
constexpr int kBucket = 17;

// A kinematic tower at the origin with two floors of four bricks on the axes, radius 1.
class BodyPartsTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    tower = &Object("tower", {0, 0, 0});
    // The body exists before its colliders, so each brick has to join it on being added. The
    // dumbbell test covers the opposite order.
    body = &tower->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    for (int f = 0; f < 2; ++f) {
      GameObject& floor = tower->CreateChild("floor" + std::to_string(f));
      floor.transform().SetLocalPosition({0, f * 0.5f, 0});
      floors.push_back(&floor);
      // The tests rely on this order: -z, +x, +z, -x. A name's digits are floor, then slot, so
      // brick12 stands on floor 1 at z = 1 and is floors[1]->children()[2].
      const glm::vec3 slots[] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
      for (int b = 0; b < 4; ++b) {
        GameObject& brick = floor.CreateChild("brick" + std::to_string(f) + std::to_string(b));
        brick.SetLayer(kBucket);
        brick.transform().SetLocalPosition(slots[b]);
        brick.AddComponent<BoxCollider>(glm::vec3(0.2f));
      }
    }
  }
  // What a ray along +z from z = -5 at (x, y) hits first.
  std::string Front(float x, float y) { return HitName({x, y, -5}, {0, 0, 1}, 99, LayerMask::Bit(kBucket)); }

  GameObject* tower = nullptr;
  Rigidbody* body = nullptr;
  std::vector<GameObject*> floors;
};

TEST_F(BodyPartsTest, EveryColliderBelowTheBodyIsOneOfItsParts) {
  EXPECT_EQ(body->colliders().size(), 8u);
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_EQ(world.colliderCount(), 8u);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0.5f, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "brick10");
  EXPECT_EQ(hit.rigidbody(), body);
  // The brick's near face is at z = -1 - 0.1 = -1.1, so a ray from z = -5 travels 3.9.
  EXPECT_NEAR(hit.distance, 3.9f, 1e-4f);
}

TEST_F(BodyPartsTest, TurningTheBodyCarriesItsParts) {
  EXPECT_EQ(Front(0, 0), "brick00");
  tower->transform().SetEulerAngles({0, 90, 0});  // the brick at +x comes to the front (-z)
  RunSteps(1);
  EXPECT_EQ(Front(0, 0), "brick01");
  // A turn about y must leave heights alone, so the first part listed, one of floor 0, stays at y
  // = 0.
  EXPECT_NEAR(body->colliders()[0]->worldShape().center.y, 0.f, 1e-5f);
  tower->transform().SetPosition({3, 0, 0});
  RunSteps(1);
  // The bricks now sit at x = 2, 3 and 4, which leaves the line x = 0 empty.
  EXPECT_EQ(Front(0, 0), "");
  EXPECT_EQ(Front(3, 0.5f), "brick11");
}

TEST_F(BodyPartsTest, PartThatMovesOnTheBodyIsFoundWhereItWent) {
  floors[1]->transform().SetLocalPosition({0, 2, 0});  // a floor slides up
  tower->transform().SetEulerAngles({0, 90, 0});       // while the tower turns
  // One step has to combine both moves: brick11 goes from (1, 0.5, 0) to (0, 2, -1).
  RunSteps(1);
  EXPECT_EQ(Front(0, 0.5f), "");
  EXPECT_EQ(Front(0, 2), "brick11");
  EXPECT_EQ(Front(0, 0), "brick01");
}

TEST_F(BodyPartsTest, DisabledPartLeavesQueriesAtOnce) {
  GameObject& front = *floors[0]->children()[0];
  front.GetComponent<Collider>()->SetEnabled(false);  // reserved by a turret's ray
  EXPECT_EQ(Front(0, 0), "brick02");                 // the ray goes on to the back brick
  EXPECT_EQ(body->colliders().size(), 7u);
  std::vector<Collider*> found;
  // The sphere is centred on the disabled brick. The nearest other one, brick10, has its underside
  // at y = 0.4, beyond the radius of 0.3.
  EXPECT_EQ(world.OverlapSphere({0, 0, -1}, 0.3f, LayerMask::kAllLayers, found), 0);
  // Every other part is still found as itself.
  for (GameObject* floor : floors)
    for (auto& brick : floor->children()) {
      if (brick.get() == &front) continue;
      const glm::vec3 p = brick->transform().position();
      // Starting at about three times the brick's position and aiming at its centre puts the brick
      // ahead of those on the far side. For brick10, p = (0, 0.5, -1) gives from = (0, 1.51, -3).
      const glm::vec3 from = p * 3.f + glm::vec3(0, 0.01f, 0);
      EXPECT_EQ(HitName(from, p - from, 99, LayerMask::Bit(kBucket)), brick->name());
    }
  front.GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(Front(0, 0), "brick00");
  EXPECT_EQ(world.OverlapSphere({0, 0, -1}, 0.3f, LayerMask::kAllLayers, found), 1);
}

TEST_F(BodyPartsTest, ResizedPartAndStaticColliderAreHitAtTheirNewSize) {
  auto* front = floors[0]->children()[0]->GetComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.9f, 1e-4f);
  // Half the new size is 0.5, so the face moves to z = -1.5 with no step in between.
  front->SetSize(glm::vec3(1.f));
  ASSERT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  // The centre is an offset from the brick's own position: the box is now centred on z = -2 and
  // its face is at -2.5.
  front->SetCenter({0, 0, -1});
  ASSERT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

  SphereCollider& ball = Sphere("ball", {5, 0, 0}, 0.5f);
  ball.SetRadius(1.f);
  ASSERT_TRUE(world.Raycast({5, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "ball");
  EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
}

TEST_F(BodyPartsTest, ContactsNameThePartThatWasTouched) {
  GameObject& cube = Object("cube", {1, 1.5f, 0});  // above brick11
  cube.AddComponent<BoxCollider>(glm::vec3(0.1f));
  cube.AddComponent<Rigidbody>();
  auto& probe = cube.AddComponent<ContactProbe>();
  auto& brickProbe = floors[1]->children()[1]->AddComponent<ContactProbe>();
  RunSeconds(1.5);
  ASSERT_EQ(probe.collisionNames, (std::vector<std::string>{"brick11"}));
  // The brick has no Rigidbody of its own, so the contact pairs the brick's name with the tower's
  // body.
  EXPECT_EQ(probe.collisions[0].rigidbody, body);
  EXPECT_EQ(brickProbe.collisionNames, (std::vector<std::string>{"cube"}));
  EXPECT_NEAR(cube.transform().position().y, 0.5f + 0.1f + 0.05f, 0.02f);  // resting on the brick

  SphereCollider& bullet = Sphere("bullet", {0, 0, -3}, 0.05f);
  bullet.SetTrigger(true);
  auto& bulletProbe = bullet.gameObject().AddComponent<ContactProbe>();
  // The trigger starts clear of the tower and is then put inside brick00; the enter callback comes
  // with the step.
  bullet.transform().SetPosition({0, 0, -1});
  RunSteps(1);
  EXPECT_EQ(bulletProbe.triggers, (std::vector<std::string>{"brick00"}));
}

TEST_F(BodyPartsTest, PartsReturnToStaticWhenTheBodyGoes) {
  GameObject::Destroy(body);
  // Destroy only marks the body, so a frame must pass before the counts are read.
  engine.Frame(Engine::kHeadlessFrame);
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_EQ(world.colliderCount(), 8u);
  EXPECT_EQ(Front(0, 0), "brick00");
  tower->transform().SetEulerAngles({0, 90, 0});
  RunSteps(1);
  EXPECT_EQ(Front(0, 0), "brick01");  // static now, still following the Transforms
  // And a body added later takes them over again.
  tower->AddComponent<Rigidbody>().SetKinematic(true);
  EXPECT_EQ(world.colliderCount(), 8u);
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_EQ(Front(0, 0), "brick01");
}

TEST_F(PhysicsFixture, DynamicBodyFallsWithPartsOnItsChildren) {
  Box("ground", {0, 0, 0}, {4, 1, 4});
  GameObject& dumbbell = Object("dumbbell", {0, 2, 0});
  for (float x : {-0.5f, 0.5f}) {
    GameObject& end = dumbbell.CreateChild("end");
    end.transform().SetLocalPosition({x, 0, 0});
    end.AddComponent<BoxCollider>(glm::vec3(0.2f));
  }
  // Added last, the body has to collect the colliders already on its children, without waiting for
  // a step.
  Rigidbody& body = dumbbell.AddComponent<Rigidbody>();
  EXPECT_EQ(body.colliders().size(), 2u);
  RunSeconds(2);
  EXPECT_NEAR(dumbbell.transform().position().y, 0.6f, 0.02f);
  // At y = 0.6 the ray passes 0.1 above the ground and through the middle of the box at x = 0.5.
  EXPECT_EQ(HitName({0.5f, 0.6f, -5}, {0, 0, 1}), "end");
}

}  // namespace
}  // namespace physics_test
