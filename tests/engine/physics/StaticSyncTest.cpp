// Static colliders follow their Transforms through the moves a game makes between steps:
// moved parents, moves undone within a frame, re-parenting, objects switched off and on.
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

const glm::vec3 kDown(0.f, -1.f, 0.f);

class StaticSyncTest : public PhysicsFixture {
 protected:
  // What a ray straight down from above x finds.
  std::string At(float x) { return HitName({x, 10.f, 0.f}, kDown); }
};

// A parent at x = 0 with a brick child at its origin, and a second holder at x = 20. Each
// case moves things, then the scene steps once; the brick must be found where it now is.
TEST_F(StaticSyncTest, BrickIsFoundWhereItsTransformPutItAfterTheStep) {
  struct Case {
    const char* what;
    std::function<void(GameObject& parent, GameObject& brick, GameObject& holder)> act;
    float expectedX;
  };
  const Case cases[] = {
      {"parent moved", [](GameObject& p, GameObject&, GameObject&) { p.transform().SetPosition({5, 0, 0}); }, 5},
      {"grandparent of the brick moved after its parent was read",
       [](GameObject& p, GameObject& b, GameObject&) {
         p.transform().SetPosition({3, 0, 0});
         (void)b.transform().position();  // a game reading where it is mid-frame
         p.transform().SetPosition({7, 0, 0});
       },
       7},
      {"moved and moved back in one frame",
       [](GameObject&, GameObject& b, GameObject&) {
         b.transform().SetPosition({9, 0, 0});
         b.transform().SetPosition({0, 0, 0});
       },
       0},
      {"moved, read, and moved back",
       [](GameObject& p, GameObject& b, GameObject&) {
         p.transform().SetPosition({9, 0, 0});
         (void)b.transform().version();
         p.transform().SetPosition({0, 0, 0});
       },
       0},
      {"re-parented, keeping its local place",
       [](GameObject&, GameObject& b, GameObject& h) { b.transform().SetParent(&h.transform(), false); }, 20},
      {"re-parented keeping its world place, then the new parent moved",
       [](GameObject&, GameObject& b, GameObject& h) {
         b.transform().SetParent(&h.transform(), true);
         h.transform().SetPosition({24, 0, 0});
       },
       4},
      {"moved while its object was off, then switched on",
       [](GameObject& p, GameObject& b, GameObject&) {
         b.SetActive(false);
         p.transform().SetPosition({6, 0, 0});
         b.SetActive(true);
       },
       6},
      {"moved while its parent was off, then switched on",
       [](GameObject& p, GameObject&, GameObject&) {
         p.SetActive(false);
         p.transform().SetPosition({8, 0, 0});
         p.SetActive(true);
       },
       8},
  };
  for (const Case& c : cases) {
    GameObject& parent = Object("parent", {0, 0, 0});
    GameObject& brick = parent.CreateChild("brick");
    brick.AddComponent<BoxCollider>();
    GameObject& holder = Object("holder", {20, 0, 0});
    RunSteps(1);
    ASSERT_EQ(At(0), "brick") << c.what;
    c.act(parent, brick, holder);
    RunSteps(1);
    EXPECT_EQ(At(c.expectedX), "brick") << c.what;
    if (c.expectedX != 0) {
      EXPECT_EQ(At(0), "") << c.what << ": still found where it was";
    }
    GameObject::Destroy(&parent);
    GameObject::Destroy(&holder);
    RunSteps(1);
  }
}

// Moves queue a collider for the next sync; one that leaves before it must simply drop out.
TEST_F(StaticSyncTest, ColliderMovedThenSwitchedOffOrDestroyedBeforeTheStep) {
  GameObject& off = Box("off", {0, 0, 0}).gameObject();
  GameObject& gone = Box("gone", {4, 0, 0}).gameObject();
  GameObject& stays = Box("stays", {8, 0, 0}).gameObject();
  RunSteps(1);
  off.transform().SetPosition({1, 0, 0});
  gone.transform().SetPosition({5, 0, 0});
  stays.transform().SetPosition({9, 0, 0});
  off.SetActive(false);
  GameObject::Destroy(&gone);
  RunSteps(2);
  EXPECT_EQ(At(1), "");
  EXPECT_EQ(At(5), "");
  EXPECT_EQ(At(9), "stays");
  off.SetActive(true);
  RunSteps(1);
  EXPECT_EQ(At(1), "off");
}

// A static trigger carried by its parent onto another is a new contact, seen by the step.
TEST_F(StaticSyncTest, TriggerCarriedByItsParentMeetsAnotherTrigger) {
  GameObject& carrier = Object("carrier", {0, 0, 0});
  GameObject& sensor = carrier.CreateChild("sensor");
  sensor.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
  auto& probe = sensor.AddComponent<ContactProbe>();
  Sphere("gate", {6, 0, 0}).SetTrigger(true);
  RunSteps(2);
  EXPECT_TRUE(probe.triggers.empty());
  carrier.transform().SetPosition({6, 0, 0});
  RunSteps(2);
  EXPECT_EQ(probe.triggers, std::vector<std::string>{"gate"});
}

}  // namespace
}  // namespace physics_test
