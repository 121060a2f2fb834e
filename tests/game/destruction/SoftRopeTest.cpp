// The engine's soft rope in a scene of its own: it hangs, sags under what hangs on it, pulls
// tighter with a smaller stretching scale, tears when allowed, and reports contacts with its
// links to its receiver.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactRelay.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SoftRope.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"

namespace {

using engine::SoftRope;

// Keeps the touching colliders in order of arrival. They are plain pointers, so they may be
// followed only while their objects live.
struct TouchProbe : engine::Component {
  std::vector<engine::Collider*> touched;
  void OnTriggerEnter(engine::Collider& other) override { touched.push_back(&other); }
};

// Each test builds its own engine, an otherwise empty scene and one rope, so only the bodies a
// test adds can load or touch the rope.
class SoftRopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().SetBuild({{"Rope", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
    engine::Scene& scene = engine.scenes().GetActiveScene();
    receiver = &scene.CreateObject("Receiver");
    probe = &receiver->AddComponent<TouchProbe>();
    ropeObject = &scene.CreateObject("Rope");
    ropeObject->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Get().Cylinder(8),
                                                   engine::Material{"Rope", engine::Color(0.f, 1.f, 0.f, 1.f), 0.f});
    // The ends are 4 apart and the rope is 4.4 long, so 0.4 of slack lets it sag. A shallow curve
    // of that length dips about 0.77 in the middle, which is inside the -0.3 to -1.2 range the
    // hanging test accepts.
    SoftRope::Settings settings;
    settings.start = glm::vec3(-2.f, 0.f, 0.f);
    settings.end = glm::vec3(2.f, 0.f, 0.f);
    settings.links = 16;
    settings.length = 4.4f;
    settings.mass = 0.4f;
    settings.iterations = 12;
    settings.catchSize = 0.4f;
    settings.linkLayer = 13;
    rope = &ropeObject->AddComponent<SoftRope>(settings);
    rope->SetContactReceiver(receiver->ref());
  }

  float MidHeight() const { return rope->NodePosition(rope->nodeCount() / 2).y; }
  // Counts sixty frames to the second, so the default two seconds are 120 frames. The cast drops
  // any fraction of a frame.
  void Settle(double seconds = 2.0) { engine.Frames(static_cast<int>(seconds * 60)); }
  // The body gets a dynamic Rigidbody and falls as soon as frames run, so a test that wants it on
  // the rope attaches it before the next Settle().
  engine::Rigidbody& Body(glm::vec3 at, float mass = 0.5f) {
    engine::GameObject& o = engine.scenes().GetActiveScene().CreateObject("Body");
    o.SetLayer(game::PhysicsLayers::kBurstCube);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>(glm::vec3(0.1f));
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    return body;
  }

  // The pointers below refer to objects held by this engine's scene. They are set again in SetUp()
  // for each test and must not outlive it.
  engine::Engine engine;
  engine::GameObject* receiver = nullptr;
  TouchProbe* probe = nullptr;
  engine::GameObject* ropeObject = nullptr;
  SoftRope* rope = nullptr;
};

TEST_F(SoftRopeTest, HangsBetweenItsEndsAndSagsUnderALoad) {
  Settle();
  // The ends are pinned, so they are compared exactly, while the nodes between them are only
  // checked against ranges.
  EXPECT_EQ(rope->NodePosition(0), glm::vec3(-2.f, 0.f, 0.f));
  EXPECT_EQ(rope->NodePosition(rope->nodeCount() - 1), glm::vec3(2.f, 0.f, 0.f));
  const float empty = MidHeight();
  EXPECT_LT(empty, -0.3f);
  EXPECT_GT(empty, -1.2f);

  engine::Rigidbody& load = Body(rope->NodePosition(rope->nodeCount() / 2));
  ASSERT_TRUE(rope->Attach(load));
  EXPECT_FALSE(rope->Attach(load)) << "it hangs once";
  // While attached the body is kinematic: the rope moves it and gravity does not. Detach() has to
  // undo this, or the body would stay in the air.
  EXPECT_TRUE(load.isKinematic());
  Settle();
  EXPECT_LT(MidHeight(), empty - 0.1f);
  EXPECT_NEAR(glm::length(load.position() - rope->NodePosition(rope->nodeCount() / 2)), 0.f, 0.15f);
  EXPECT_GT(rope->MaxStrain(), 0.f) << "a load stretches the rope, it does not lengthen it";

  rope->Detach(load);
  EXPECT_FALSE(load.isKinematic());
  const float released = load.position().y;
  // Half a second of free fall under ordinary gravity covers about 1.2 units, well beyond the 0.5
  // asked for.
  Settle(0.5);
  EXPECT_LT(load.position().y, released - 0.5f) << "let go, it falls";
}

TEST_F(SoftRopeTest, SmallerStretchingScalePullsTheRopeTighter) {
  Settle();
  const float slack = MidHeight();
  // 0.9 of the 4.4 length is 3.96, just under the 4 units between the ends, so the slack that let
  // the rope sag is gone.
  rope->SetStretchingScale(0.9f);
  Settle();
  EXPECT_GT(MidHeight(), slack + 0.2f);
  rope->SetStretchingScale(-1.f);  // refused
  EXPECT_FLOAT_EQ(rope->stretchingScale(), 0.9f);
}

TEST_F(SoftRopeTest, TearingPartsTheRopeAndItsLoadFalls) {
  Settle(1.0);
  engine::Rigidbody& load = Body(rope->NodePosition(5), 2.f);
  rope->Attach(load);
  Settle(1.0);
  // The load has already hung for a second with tearing off, so the break seen below comes from
  // the two settings changed next and not from the weight alone.
  EXPECT_FALSE(rope->isTorn());
  const float hung = load.position().y;
  rope->tearResistance = 0.01f;
  rope->tearingEnabled = true;
  Settle(1.0);
  EXPECT_TRUE(rope->isTorn());
  // Fewer than the original 16 links are left, but the load stays attached to its piece. It
  // therefore falls while still kinematic.
  EXPECT_LT(rope->linkCount(), 16);
  EXPECT_LT(load.position().y, hung - 0.3f);
  EXPECT_TRUE(load.isKinematic()) << "still on its piece of rope";
}

TEST_F(SoftRopeTest, LinksReportTouchesToTheReceiver) {
  Settle(1.0);
  engine::GameObject& ball = engine.scenes().GetActiveScene().CreateObject("Ball");
  ball.SetLayer(game::PhysicsLayers::kBurstCube);
  // The ball starts 1.5 above a node near the middle. That fall takes a little over half a second,
  // so the one second below leaves time for the touch.
  ball.transform().SetPosition(rope->NodePosition(8) + glm::vec3(0.f, 1.5f, 0.f));
  auto& collider = ball.AddComponent<engine::SphereCollider>(0.1f);
  ball.AddComponent<engine::Rigidbody>();
  Settle(1.0);
  ASSERT_FALSE(probe->touched.empty());
  // Several links may report the same ball, so the test looks at the first touch and does not
  // count them.
  EXPECT_EQ(probe->touched.front(), &collider);
}

TEST_F(SoftRopeTest, SwitchedOffItLetsGoOfEverything) {
  Settle(0.5);
  engine::Rigidbody& load = Body(rope->NodePosition(4));
  rope->Attach(load);
  ropeObject->SetActive(false);
  // No frame runs after the switch-off, so the rope must release its loads during SetActive()
  // itself.
  EXPECT_EQ(rope->loadCount(), 0);
  EXPECT_FALSE(load.isKinematic());
}

// A relay never sends its object's contacts back to that object, which hears them already.
TEST_F(SoftRopeTest, RelayToItsOwnObjectIsIgnored) {
  engine::GameObject& part = engine.scenes().GetActiveScene().CreateObject("Part");
  auto& own = part.AddComponent<TouchProbe>();
  auto& relay = part.AddComponent<engine::ContactRelay>(part.ref());
  engine::GameObject& other = engine.scenes().GetActiveScene().CreateObject("Other");
  auto& collider = other.AddComponent<engine::SphereCollider>();
  // The relay is called by hand, so only its own forwarding rule is tested. No physics step takes
  // part that could notify the probe directly.
  relay.OnTriggerEnter(collider);
  EXPECT_TRUE(own.touched.empty());
  relay.SetReceiver(receiver->ref());
  relay.OnTriggerEnter(collider);
  EXPECT_EQ(probe->touched.size(), 1u);
}

}  // namespace
