// Ray casts and sphere overlaps against a real scene: layers, reach, disabled and moved colliders.
#include <algorithm>
#include <cmath>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Places named colliders, mostly on the ray from the origin along +z, and compares the names,
// counts and distances that queries return. Boxes are mostly of size 1, so one at z = 3 is hit at
// 2.5. The tests also pin down when a change counts: switching a collider, activating an object or
// changing its layer shows in the next query, while a moved Transform waits for a step or a sync.
// Each fixture test gets its own engine and scene, so world flags set in one do not reach another.
constexpr int kPlayer = 8;
constexpr int kBucket = 17;
const glm::vec3 kForward(0.f, 0.f, 1.f);

// Sorted so that the overlap tests can compare whole lists without depending on the order in which
// the world reports colliders.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->gameObject().name());
  std::sort(names.begin(), names.end());
  return names;
}

// In C++ a shift by a negative count, or by the full width of an int, is undefined. Layers such as
// -1 and 32 therefore have to give an empty mask instead of being shifted.
TEST(LayerMaskTest, BitsOfLayersOutsideTheRangeMatchNothing) {
  EXPECT_EQ(LayerMask::Bit(17), 1 << 17);
  EXPECT_EQ(LayerMask::Bit(32), 0);
  EXPECT_EQ(LayerMask::Bit(-1), 0);
  EXPECT_TRUE(LayerMask::Contains(LayerMask::Bit(8) | LayerMask::Bit(17), 8));
  EXPECT_FALSE(LayerMask::Contains(LayerMask::Bit(17), -1));
}

class PhysicsQueryTest : public PhysicsFixture {};

// A player box at z = 3 in front of a brick at z = 6, both on the ray from the origin along +z.
TEST_F(PhysicsQueryTest, RayTakesTheNearestColliderOnTheMaskWithinReach) {
  Box("player", {0, 0, 3}, glm::vec3(1.f), kPlayer);
  Box("brick", {0, 0, 6}, glm::vec3(1.f), kBucket);
  struct Case {
    int mask;
    float reach;
    const char* expected;
  };
  const Case cases[] = {
      {LayerMask::kAllLayers, PhysicsWorld::kInfinity, "player"},
      {LayerMask::Bit(kBucket), PhysicsWorld::kInfinity, "brick"},
      {LayerMask::Bit(kBucket), 5.6f, "brick"},  // the brick's face is at 5.5
      {LayerMask::Bit(kBucket), 5.4f, ""},
      {LayerMask::kAllLayers, 2.4f, ""},  // the player's face is at 2.5
      {LayerMask::Bit(kPlayer) | LayerMask::Bit(kBucket), 99.f, "player"},
      {LayerMask::Bit(3), 99.f, ""},
      {0, 99.f, ""},
  };
  // The scene stays the same for all cases, so only mask and reach decide the result. A brick-only
  // mask makes the ray ignore the player in front of it, and an empty mask hits nothing.
  for (const Case& c : cases)
    EXPECT_EQ(HitName({0, 0, 0}, kForward, c.reach, c.mask), c.expected) << "mask " << c.mask << " reach " << c.reach;
}

TEST_F(PhysicsQueryTest, HitReportsPointNormalDistanceAndObject) {
  BoxCollider& box = Box("brick", {0, 0, 5}, glm::vec3(1.f), kBucket);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 99.f, LayerMask::Bit(kBucket)));  // direction not unit
  EXPECT_EQ(hit.collider, &box);
  EXPECT_EQ(hit.gameObject(), &box.gameObject());
  // The distance is in world units, 5 - 0.5 = 4.5, whatever the length of the direction. Measured
  // in multiples of (0, 0, 2) it would come out as 2.25.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction, no hit
}

// Distance from the origin along +z to a shape placed at z = 5 in several ways.
TEST_F(PhysicsQueryTest, ShapesAreScaledRotatedAndOffsetByTheirTransform) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> build;
    float distance;
    // Zero means that the normal is not checked: the box turned by 45 degrees meets the ray with
    // an edge, where no single face normal applies.
    glm::vec3 normal;
  };
  // Half the diagonal of a unit square, about 0.707. The turned box's edge reaches that far
  // towards the origin, so the ray hits at about 4.293.
  const float diagonal = std::sqrt(0.5f);
  const Case cases[] = {
      {"unit box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, 4.5f, {0, 0, -1}},
      {"box scaled 2", [](GameObject& o) { o.transform().SetLocalScale(glm::vec3(2.f)); o.AddComponent<BoxCollider>(); },
       4.f, {0, 0, -1}},
      {"box turned 45 degrees", [](GameObject& o) { o.transform().SetEulerAngles({0, 45, 0}); o.AddComponent<BoxCollider>(); },
       5.f - diagonal, {0, 0, 0}},
      {"box with a centre", [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(1.f), glm::vec3(0, 0, -1)); }, 3.5f,
       {0, 0, -1}},
      {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(0.5f); }, 4.5f, {0, 0, -1}},
      {"sphere scaled by its largest axis", [](GameObject& o) { o.transform().SetLocalScale({1, 3, 1}); o.AddComponent<SphereCollider>(0.5f); },
       3.5f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    GameObject& object = Object(c.what, {0, 0, 5});
    // Scale and rotation are set before the collider is added, and no step follows, so the shape
    // must take them from the Transform on joining the world. The sphere scaled by (1, 3, 1) gets
    // radius 0.5 * 3 = 1.5 in all directions and is hit at 3.5.
    c.build(object);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, kForward, hit)) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    if (glm::length(c.normal) > 0) {
      EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.f, 1e-4f) << c.what;
    }
    // All cases share the spot at z = 5, so each shape must leave before the next is cast at. The
    // box scaled by 2, hit at 4, would otherwise hide the turned one at 4.293.
    object.SetActive(false);
  }
}

// The ray starts at the centre of a box reaching from -1 to 1. Neither the start nor the way out
// through the far face counts as a hit.
TEST_F(PhysicsQueryTest, RayStartingInsideAColliderPassesThroughIt) {
  Box("around", {0, 0, 0}, glm::vec3(2.f));
  Box("ahead", {0, 0, 5});
  EXPECT_EQ(HitName({0, 0, 0}, kForward), "ahead");
}

// A turret's ray reserves its brick by switching the collider off; the next ray must find another.
TEST_F(PhysicsQueryTest, DisabledColliderLeavesEveryQueryAtOnce) {
  BoxCollider& first = Box("first", {0, 0, 3}, glm::vec3(1.f), kBucket);
  Box("second", {0, 0, 6}, glm::vec3(1.f), kBucket);
  const int bucket = LayerMask::Bit(kBucket);
  EXPECT_EQ(HitName({0, 0, 0}, kForward, 99, bucket), "first");
  first.SetEnabled(false);
  EXPECT_EQ(HitName({0, 0, 0}, kForward, 99, bucket), "second");
  std::vector<Collider*> found;
  // The second box begins at z = 5.5, far outside this sphere, so an empty result shows that the
  // disabled one has left overlaps as well as rays.
  EXPECT_EQ(world.OverlapSphere({0, 0, 3}, 0.6f, bucket, found), 0);
  first.SetEnabled(true);
  EXPECT_EQ(HitName({0, 0, 0}, kForward, 99, bucket), "first");
}

TEST_F(PhysicsQueryTest, InactiveObjectIsOutOfQueriesUntilReactivated) {
  GameObject& pooled = Box("pooled", {0, 0, 3}).gameObject();
  pooled.SetActive(false);
  EXPECT_EQ(HitName({0, 0, 0}, kForward), "");
  pooled.transform().SetPosition({0, 0, 8});  // moved while inactive, as a pool does
  pooled.SetActive(true);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, kForward, hit));
  // Reactivation has to read the current Transform, with no step to help: 8 - 0.5 = 7.5. A
  // position kept from before the deactivation would give 2.5.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, MovedColliderIsFoundAtItsNewPlaceAfterTheStep) {
  BoxCollider& box = Box("mover", {0, 0, 3});
  box.transform().SetPosition({5, 0, 3});
  RunSteps(1);
  EXPECT_EQ(HitName({0, 0, 0}, kForward), "");
  EXPECT_EQ(HitName({5, 0, 0}, kForward), "mover");
  // A parent's move carries its child's collider too.
  GameObject& parent = Object("parent", {0, 0, 0});
  GameObject& child = parent.CreateChild("child");
  child.transform().SetLocalPosition({0, 0, 10});
  child.AddComponent<BoxCollider>();
  // Only the parent's Transform is set. The child keeps its local (0, 0, 10) and ends up at (-5,
  // 0, 10) in the world.
  parent.transform().SetPosition({-5, 0, 0});
  RunSteps(1);
  EXPECT_EQ(HitName({-5, 0, 0}, kForward), "child");
}

TEST_F(PhysicsQueryTest, QueriesSeeAMoveBeforeTheStepOnlyWhenSynced) {
  BoxCollider& box = Box("mover", {0, 0, 3});
  box.transform().SetPosition({5, 0, 3});
  // The collider joined the world at x = 0, and its shape stays there until a step or a sync
  // copies the Transform over.
  EXPECT_EQ(HitName({5, 0, 0}, kForward), "");  // not synced yet
  Physics::SyncTransforms();
  EXPECT_EQ(HitName({5, 0, 0}, kForward), "mover");
  // With this flag on, the query itself picks up pending moves, so the next check needs neither a
  // step nor a SyncTransforms call.
  world.autoSyncTransforms = true;
  box.transform().SetPosition({-5, 0, 3});
  EXPECT_EQ(HitName({-5, 0, 0}, kForward), "mover");
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
  Box("trigger", {0, 0, 3}).SetTrigger(true);
  Box("solid", {0, 0, 6});
  EXPECT_EQ(HitName({0, 0, 0}, kForward), "trigger");
  RaycastHit hit;
  // Ignore applies to this one call. The world flag below changes the outcome for queries that
  // pass no choice of their own, as HitName does.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, kForward, hit, 99, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name(), "solid");
  world.queriesHitTriggers = false;
  EXPECT_EQ(HitName({0, 0, 0}, kForward), "solid");
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirst) {
  // Created out of order, so that the expected a, b, c can only come from sorting by distance, not
  // from the order of creation.
  Box("c", {0, 0, 9});
  Box("a", {0, 0, 3});
  Box("b", {0, 0, 6}, glm::vec3(1.f), kBucket);
  Box("aside", {4, 0, 6});
  std::vector<RaycastHit> hits;
  // The count must be right before hits[2] is read, hence ASSERT. The box at x = 4 lies beside the
  // ray and is left out.
  ASSERT_EQ(world.RaycastAll({0, 0, 0}, kForward, hits), 3);
  EXPECT_EQ(hits[0].gameObject()->name(), "a");
  EXPECT_EQ(hits[1].gameObject()->name(), "b");
  EXPECT_EQ(hits[2].gameObject()->name(), "c");
  // The faces are at 2.5, 5.5 and 8.5, so a reach of 7 takes in the first two.
  EXPECT_EQ(world.RaycastAll({0, 0, 0}, kForward, hits, 7.f), 2);
  EXPECT_EQ(world.RaycastAll({0, 0, 0}, kForward, hits, 99.f, LayerMask::Bit(kBucket)), 1);
}

// The multi-tap skill: every brick within 0.2 of the tapped brick, on any layer.
TEST_F(PhysicsQueryTest, OverlapSphereFindsWhatTouchesTheSphere) {
  // What counts is the nearest point of a shape, not its centre. The side bricks come within 0.15
  // - 0.07 = 0.08 of the origin and the ball within 0.3 - 0.11 = 0.19, just inside the radius of
  // 0.2; the far brick stays 0.43 away.
  const glm::vec3 size(0.14f, 0.12f, 0.08f);
  Box("tapped", {0, 0, 0}, size, kBucket);
  Box("left", {-0.15f, 0, 0}, size, kBucket);
  Box("right", {0.15f, 0, 0}, size, kBucket);
  Box("above", {0, 0.13f, 0}, size, kBucket);
  Box("far", {0.5f, 0, 0}, size, kBucket);
  Box("marker", {0, 0, 0.15f}, size, kPlayer);
  Sphere("ball", {0, -0.3f, 0}, 0.11f);
  std::vector<Collider*> found;
  world.OverlapSphere({0, 0, 0}, 0.2f, LayerMask::kAllLayers, found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"above", "ball", "left", "marker", "right", "tapped"}));
  // The list still holds six colliders from the first call. Expecting exactly four afterwards
  // means that a query replaces the contents instead of appending.
  world.OverlapSphere({0, 0, 0}, 0.2f, LayerMask::Bit(kBucket), found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"above", "left", "right", "tapped"}));
  // A negative radius finds nothing, even though the centre lies inside the tapped brick.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, -1.f, LayerMask::kAllLayers, found), 0);
}

TEST_F(PhysicsQueryTest, LayerChangeAppliesToTheNextQuery) {
  BoxCollider& box = Box("piece", {0, 0, 3}, glm::vec3(1.f), 10);
  EXPECT_EQ(HitName({0, 0, 0}, kForward, 99, LayerMask::Bit(10)), "piece");
  // No step follows, so the new layer must count for the collider at once, both for the mask that
  // no longer matches and for the one that now does.
  box.gameObject().SetLayer(14);
  EXPECT_EQ(HitName({0, 0, 0}, kForward, 99, LayerMask::Bit(10)), "");
  EXPECT_EQ(HitName({0, 0, 0}, kForward, 99, LayerMask::Bit(14)), "piece");
}

TEST_F(PhysicsQueryTest, RayFindsABodyWhereTheSimulationPutIt) {
  GameObject& ball = Object("ball", {0, 5, 3});
  ball.AddComponent<SphereCollider>(0.25f);
  ball.AddComponent<Rigidbody>();
  RunSeconds(0.5);
  // The height comes from the Transform and is then used for the ray, which checks that the
  // simulated shape and the Transform agree. After half a second of falling it is about 5 - 1.2 =
  // 3.8, so the ball's top is well below the ray at y = 5.
  const float y = ball.transform().position().y;
  EXPECT_LT(y, 4.f);  // fell about 1.2
  EXPECT_EQ(HitName({0, y, 0}, kForward), "ball");
  EXPECT_EQ(HitName({0, 5, 0}, kForward), "");
}

}  // namespace
}  // namespace physics_test
