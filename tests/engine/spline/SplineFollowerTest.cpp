// Followers driven frame by frame through a real engine: speed, wrap modes, node and end
// events, junctions, and staying on paths that change.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SplineScene.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/spline/SplineNode.h"
#include "engine/time/Time.h"

using namespace engine;
using spline_test::ExpectNear;
using spline_test::Helix;

namespace {

class FollowerTest : public spline_test::SplineScene {
 protected:
  // Records every event of a follower.
  struct Journal {
    // The grouping matters: {{1, 2}} is one event that carried two nodes, while {{1}, {2}} would
    // be two events.
    std::vector<std::vector<int>> nodes;  // point indices per node event
    std::vector<double> ends;
    std::vector<double> beginnings;
  };

  // The subscriptions hold the journal by reference and are not removed, so it must live until the
  // last frame or jump that can raise an event.
  void Watch(SplineFollower& follower, Journal& journal) {
    follower.onNode.Subscribe([&journal](const std::vector<SplineNodePass>& passed) {
      std::vector<int> points;
      for (const auto& p : passed) points.push_back(p.pointIndex);
      journal.nodes.push_back(points);
    });
    follower.onEndReached.Subscribe([&journal](double p) { journal.ends.push_back(p); });
    follower.onBeginningReached.Subscribe([&journal](double p) { journal.beginnings.push_back(p); });
  }

  // The given point becomes the node's first connection. JunctionRider follows the first one, so
  // the junction tests depend on which path is passed here.
  SplineNode& NodeOn(SplineComputer& computer, int pointIndex) {
    auto& node = scene().CreateObject("node").AddComponent<SplineNode>();
    node.AddConnection(computer, pointIndex);
    return node;
  }
};

struct SpeedCase {
  float speed;
  float timeScale;
  double start;
  double expectedDistance;  // after one second of real time
};

class FollowerSpeed : public FollowerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FollowerSpeed, CoversItsSpeedInUnitsPerScaledSecond) {
  const SpeedCase c = GetParam();
  auto& ring = MakeRing();
  auto& follower = MakeFollower(ring, c.start, c.speed);
  Time::SetTimeScale(c.timeScale);
  engine.Frames(60);
  // Turns the change in percent back into signed units. This works only because none of the cases
  // travels over the seam or stops at an end.
  EXPECT_NEAR((follower.percent() - c.start) * ring.Length(), c.expectedDistance, 1e-4);
  const SplineSample there = ring.Evaluate(follower.percent());
  ExpectNear(follower.transform().position(), there.position, 1e-5f);
  ExpectNear(follower.transform().forward(), there.forward, 1e-4f);
  ExpectNear(follower.transform().up(), {0, 1, 0}, 1e-4f);
}

// The expected distance is speed times time scale over one second, for example 2 * 0.5 = 1.0. The
// ring is about 3.14 long, so 2 units from 0.1 end near 0.74 and -1.5 units from 0.9 end near
// 0.42, both clear of the ends.
INSTANTIATE_TEST_SUITE_P(Speeds, FollowerSpeed,
                         ::testing::Values(SpeedCase{2.f, 1.f, 0.1, 2.0}, SpeedCase{-1.5f, 1.f, 0.9, -1.5},
                                           SpeedCase{2.f, 0.5f, 0.1, 1.0}, SpeedCase{2.f, 0.f, 0.1, 0.0}));

TEST_F(FollowerTest, EqualTimeGivesEqualDistanceOnAWideningHelix) {
  SpiralPrimitive spiral = Helix(2);
  spiral.endRadius = 5.f;
  auto& helix = scene().CreateObject("helix").AddComponent<SplineComputer>();
  spiral.ApplyTo(helix);
  auto& follower = MakeFollower(helix, 0.0, 3.f);
  glm::vec3 last = follower.transform().position();
  for (int frame = 0; frame < 120; ++frame) {
    engine.Frame(1.0 / 60);
    const glm::vec3 now = follower.transform().position();
    EXPECT_NEAR(glm::length(now - last), 3.0 / 60, 3.0 / 60 * 2e-3) << frame;
    last = now;
  }
}

TEST_F(FollowerTest, MotionSwitchedOffStandsStill) {
  auto& ring = MakeRing();
  auto& follower = MakeFollower(ring, 0.3, 2.f);
  follower.follow = false;
  engine.Frames(30);
  // Compared exactly: with follow off, the percent is not touched at all, not even by rounding.
  EXPECT_EQ(follower.percent(), 0.3);
  follower.follow = true;
  engine.Frames(1);
  EXPECT_GT(follower.percent(), 0.3);
}

TEST_F(FollowerTest, LoopWrapsAroundAndReportsEachWrap) {
  auto& ring = MakeRing();
  const float lapPerSecond = static_cast<float>(ring.Length());
  auto& follower = MakeFollower(ring, 0.9, 0.2f * lapPerSecond, SplineWrapMode::Loop);
  Journal journal;
  Watch(follower, journal);
  engine.Frames(60);
  // 0.9 plus 0.2 of a lap is 1.1, which wraps to 0.1. The event carries the end that was reached,
  // 1.0, not the percent after the wrap.
  EXPECT_NEAR(follower.percent(), 0.1, 1e-5);
  EXPECT_EQ(journal.ends, std::vector<double>{1.0});
  engine.Frames(300);  // five more seconds: one more lap
  EXPECT_EQ(journal.ends.size(), 2u);

  follower.followSpeed = -follower.followSpeed;
  engine.Frames(60 * 6);  // 0.1 back through 0 twice, to 0.9
  EXPECT_NEAR(follower.percent(), 0.9, 1e-5);
  EXPECT_EQ(journal.beginnings.size(), 2u);
  // Travelling backwards over the seam counts as reaching the beginning, so the number of ends
  // stays as it was.
  EXPECT_EQ(journal.ends.size(), 2u);
}

TEST_F(FollowerTest, DefaultStopsAtTheEndAndReportsItOnce) {
  auto& helix = MakeHelix(2);
  auto& follower = MakeFollower(helix, 0.9, static_cast<float>(helix.Length()));
  Journal journal;
  Watch(follower, journal);
  // At one full length per second, the missing 0.1 takes about 6 frames. The rest of these frames
  // and the 30 below are spent standing at the end, which must not report it again.
  engine.Frames(30);
  EXPECT_EQ(follower.percent(), 1.0);
  ExpectNear(follower.transform().position(), {0, 2, 0.5f}, 1e-4f);
  engine.Frames(30);
  EXPECT_EQ(journal.ends, std::vector<double>{1.0});

  follower.followSpeed = -follower.followSpeed;
  // One and a half lengths of travel for a path of one, so the follower also stands at the
  // beginning for a while and still reports it once.
  engine.Frames(90);
  EXPECT_EQ(follower.percent(), 0.0);
  EXPECT_EQ(journal.beginnings, std::vector<double>{0.0});
}

TEST_F(FollowerTest, ClipRangeBoundsMotionAndJumps) {
  auto& ring = MakeRing();
  auto& follower = MakeFollower(ring, 0.5, static_cast<float>(ring.Length()), SplineWrapMode::Loop);
  follower.SetClipRange(0.25, 0.75);
  Journal journal;
  Watch(follower, journal);
  engine.Frames(21);  // 0.35 of a lap: past 0.75, back in from 0.25
  // 0.5 + 0.35 = 0.85 is 0.10 past the clip end, and that rest is carried on from the clip start:
  // 0.25 + 0.10 = 0.35. The end reported is the clip bound 0.75, not 1.0.
  EXPECT_NEAR(follower.percent(), 0.35, 1e-5);
  EXPECT_EQ(journal.ends, std::vector<double>{0.75});
  // A jump is clamped to the clip range even in Loop mode, where motion would wrap.
  follower.SetPercent(0.9);
  EXPECT_EQ(follower.percent(), 0.75);
  EXPECT_EQ(follower.ClipPercent(0.1), 0.25);
}

TEST_F(FollowerTest, NodeIsReportedOnceWhenPassed) {
  auto& ring = MakeRing();
  NodeOn(ring, 1);  // percent 0.25
  auto& follower = MakeFollower(ring, 0.2, static_cast<float>(ring.Length()) * 0.1f, SplineWrapMode::Loop);
  Journal journal;
  Watch(follower, journal);
  engine.Frames(60 * 3);  // 0.2 -> 0.5
  EXPECT_EQ(journal.nodes, (std::vector<std::vector<int>>{{1}}));
  engine.Frames(60 * 10);  // one more lap
  EXPECT_EQ(journal.nodes.size(), 2u);
}

TEST_F(FollowerTest, SeveralNodesInOneStepComeInTravelOrder) {
  auto& ring = MakeRing();
  // Added in the opposite order to the travel, so {1, 2} below cannot come from the order of
  // creation.
  NodeOn(ring, 2);
  NodeOn(ring, 1);
  // 0.35 of a lap per frame: one step from 0.2 to 0.55 passes the points at 0.25 and 0.5 together.
  auto& follower = MakeFollower(ring, 0.2, static_cast<float>(ring.Length()) * 0.35f * 60.f);
  Journal journal;
  Watch(follower, journal);
  engine.Frames(1);
  EXPECT_EQ(journal.nodes, (std::vector<std::vector<int>>{{1, 2}}));

  follower.SetPercent(0.55);
  follower.followSpeed = -follower.followSpeed;
  engine.Frames(1);
  EXPECT_EQ(journal.nodes.back(), (std::vector<int>{2, 1}));
}

TEST_F(FollowerTest, NodeOnTheLoopSeamIsReportedOncePerLap) {
  auto& ring = MakeRing();
  // Point 0 lies on the seam, at both percent 0 and percent 1 of the closed ring, so one crossing
  // could be counted twice. The first 60 frames go from 0.95 to 0.45 over the seam once, and the
  // next 120 add exactly one lap.
  NodeOn(ring, 0);
  const float lap = static_cast<float>(ring.Length());
  auto& follower = MakeFollower(ring, 0.95, lap * 0.5f, SplineWrapMode::Loop);
  Journal journal;
  Watch(follower, journal);
  engine.Frames(60);
  ASSERT_EQ(journal.nodes.size(), 1u);
  EXPECT_EQ(journal.nodes[0], std::vector<int>{0});
  engine.Frames(120);
  EXPECT_EQ(journal.nodes.size(), 2u);
}

TEST_F(FollowerTest, JumpsReportNodesOnlyWhenAsked) {
  auto& ring = MakeRing();
  NodeOn(ring, 1);
  NodeOn(ring, 2);
  auto& follower = MakeFollower(ring, 0.1, 0.f);
  Journal journal;
  Watch(follower, journal);
  follower.SetPercent(0.6);
  follower.SetPercent(0.1);
  EXPECT_TRUE(journal.nodes.empty());
  // The second argument asks for node events. They are raised inside the call, with no frame run,
  // for the same stretch that stayed silent above.
  follower.SetPercent(0.6, true);
  EXPECT_EQ(journal.nodes, (std::vector<std::vector<int>>{{1, 2}}));
}

TEST_F(FollowerTest, LeavingTheNodePointItStandsOnIsNotPassingIt) {
  auto& ring = MakeRing();
  NodeOn(ring, 1);
  auto& follower = MakeFollower(ring, 0.0, 1.f);
  // Placed exactly on the node's point before the journal listens. The 30 frames then cover 0.5
  // units, about 0.16 of a lap, so the follower leaves the point and does not come round to it
  // again.
  follower.SetPercent(ring.GetPointPercent(1));
  Journal journal;
  Watch(follower, journal);
  engine.Frames(30);
  EXPECT_TRUE(journal.nodes.empty());
}

// Laps the ring and, at the junction, rides the helix to its top and drops back onto the
// ring just past the junction, the way a route-switching owner uses the follower's events.
class JunctionRider : public Component {
 public:
  JunctionRider(SplineComputer& ring, SplineComputer& helix) : _ring(&ring), _helix(&helix) {}
  // Expects a SplineFollower already on the same object, so that must be added before this
  // component. The tokens are kept because the callbacks capture this and have to be removed in
  // OnDisable.
  void OnEnable() override {
    auto& f = *gameObject().GetComponent<SplineFollower>();
    _nodeToken = f.onNode.Subscribe([this](const std::vector<SplineNodePass>& passed) { TakeJunction(passed); });
    _endToken = f.onEndReached.Subscribe([this](double) { LeaveHelix(); });
  }
  void OnDisable() override {
    if (auto* f = gameObject().GetComponent<SplineFollower>()) {  // gone first at teardown
      f->onNode.Unsubscribe(_nodeToken);
      f->onEndReached.Unsubscribe(_endToken);
    }
  }
  int switches = 0;
  int returns = 0;
  glm::vec3 top{0.f};  // where the helix was left

 private:
  SplineFollower& follower() { return *gameObject().GetComponent<SplineFollower>(); }
  // Follows the first connection of the first node passed. While the follower already rides that
  // path there is nothing to switch, which also keeps a node passed on the helix from restarting
  // the ride.
  void TakeJunction(const std::vector<SplineNodePass>& passed) {
    const SplineNode::Connection& to = passed.front().node->connections().front();
    if (to.computer.Get() == follower().spline()) return;
    // Default makes the follower stop at the top of the helix instead of wrapping to its foot.
    follower().wrapMode = SplineWrapMode::Default;
    follower().SetSpline(to.computer.Get());
    // Must follow SetSpline, because the percent belongs to the new path. ClipPercent keeps it
    // within the follower's clip range.
    follower().SetPercent(follower().ClipPercent(to.computer->GetPointPercent(to.pointIndex)));
    follower().Rebuild();
    ++switches;
  }
  void LeaveHelix() {
    // A lap of the ring in Loop mode also raises the end event, so only an end reached on the
    // helix counts.
    if (follower().spline() != _helix) return;
    // Read before the switch, while the result still belongs to the helix.
    top = follower().result().position;
    follower().SetSpline(_ring);
    // Slightly past the junction at percent 0, so the follower does not take the helix again until
    // it has gone round the ring.
    follower().SetPercent(0.01);
    follower().Rebuild();
    follower().wrapMode = SplineWrapMode::Loop;
    ++returns;
  }
  SplineComputer* _ring;
  SplineComputer* _helix;
  SplineEvent<double>::Token _nodeToken = 0;
  SplineEvent<double>::Token _endToken = 0;
};

TEST_F(FollowerTest, JunctionTakesTheHelixAndTheEndReturnsToTheRing) {
  auto& ring = MakeRing();
  auto& helix = MakeHelix(2);
  auto& junction = NodeOn(helix, 0);  // first connection: the helix itself
  auto& follower = MakeFollower(ring, 0.5, 2.f, SplineWrapMode::Loop);
  auto& rider = follower.gameObject().AddComponent<JunctionRider>(ring, helix);

  // Not yet connected to the ring: laps it for ever.
  engine.Frames(60 * 4);
  // Four seconds at speed 2 are 8 units, more than two laps. The node is not on the ring yet, so
  // passing that place raises no switch.
  EXPECT_EQ(rider.switches, 0);
  EXPECT_EQ(follower.spline(), &ring);

  // Becomes the second connection; the helix stays first and so remains the rider's target.
  junction.AddConnection(ring, 0);
  EXPECT_EQ(ring.GetNode(0), &junction);
  glm::vec3 last = follower.transform().position();
  float largestStep = 0.f;
  const double lapSeconds = ring.Length() / 2.0;
  // An upper bound at speed 2: at most one lap to reach the junction, then the whole helix, plus
  // ten frames to spare. The loop ends earlier, once the rider has returned.
  const int frames = static_cast<int>((lapSeconds + helix.Length() / 2.0) * 60.0) + 10;
  for (int i = 0; i < frames && rider.returns == 0; ++i) {
    engine.Frame(1.0 / 60);
    const glm::vec3 now = follower.transform().position();
    // The frame of the return is left out, because dropping from the top to the ring is a jump by
    // design.
    if (rider.returns == 0) largestStep = std::max(largestStep, glm::length(now - last));
    last = now;
  }
  EXPECT_EQ(rider.switches, 1);
  ASSERT_EQ(rider.returns, 1);
  ExpectNear(rider.top, {0, 2, 0.5f}, 1e-4f);
  EXPECT_LE(largestStep, 2.f / 60.f + 1e-4f);  // no jump at the junction itself
  EXPECT_EQ(follower.spline(), &ring);
  EXPECT_NEAR(follower.percent(), 0.01, 1e-9);
  EXPECT_NEAR(follower.transform().position().y, 0.f, 1e-5f);

  engine.Frame(1.0 / 60);
  EXPECT_GT(follower.percent(), 0.01);  // laps again from just past the junction
  // About a lap of frames, and starting from 0.01 leaves enough margin to cross the seam once
  // more.
  engine.Frames(static_cast<int>(lapSeconds * 60.0));
  EXPECT_EQ(rider.switches, 2);
}

TEST_F(FollowerTest, FollowerOnAGrownHelixIsProjectedBackAndRidesToTheNewEnd) {
  auto& helix = MakeHelix(2);
  auto& follower = MakeFollower(helix, 0.75, 2.f);
  Journal journal;
  Watch(follower, journal);
  engine.Frames(10);
  // Taken before the path changes. The same percent of a three-turn helix is another place, so
  // only the position in space can carry the follower over.
  const glm::vec3 remembered = follower.transform().position();

  Helix(3).ApplyTo(helix);
  helix.Rebuild();
  follower.Rebuild();
  follower.SetPercent(helix.Project(remembered).percent);
  ExpectNear(follower.transform().position(), remembered, 1e-4f);
  EXPECT_TRUE(journal.ends.empty());

  // Enough frames for the whole new length, though only part of it is left; the follower waits at
  // the top and the end is still reported once.
  engine.Frames(static_cast<int>(helix.Length() / 2.0 * 60.0));
  EXPECT_EQ(journal.ends.size(), 1u);
  ExpectNear(follower.transform().position(), {0, 3, 0.5f}, 1e-4f);
}

TEST_F(FollowerTest, PathsAnswerInWorldSpaceAndCarryStandingFollowers) {
  auto& helix = MakeHelix(1);
  helix.transform().SetPosition({10, 0, 0});
  helix.transform().SetEulerAngles({0, 90, 0});
  // Turning by 90 degrees about y takes local +z to world +x, so the start (0, 0, 0.5) becomes
  // (0.5, 0, 0), and the move adds 10.
  ExpectNear(helix.Evaluate(0).position, {10.5f, 0, 0}, 1e-5f);
  EXPECT_NEAR(helix.Project({10.5f, 0.01f, 0}).percent, 0.0, 1e-3);

  // Speed zero, so any change of position below comes from the path being moved and not from
  // travel.
  auto& follower = MakeFollower(helix, 0.5, 0.f);
  engine.Frames(1);
  const glm::vec3 before = follower.transform().position();
  helix.transform().SetPosition({10, 4, 0});
  engine.Frames(1);
  ExpectNear(follower.transform().position(), before + glm::vec3(0, 4, 0), 1e-4f);

  // Points written in world space come back in world space.
  auto world = helix.GetPoints(Space::World);
  world[0].position += glm::vec3(0, 0, 1);
  helix.SetPoints(world, Space::World);
  ExpectNear(helix.GetPoint(0, Space::World).position, world[0].position, 1e-5f);
  // World +z is this path's local -x.
  ExpectNear(helix.GetPoint(0).position, {-1, 0, 0.5f}, 1e-5f);
}

TEST_F(FollowerTest, BadValuesAreLoggedAndLeaveTheFollowerSane) {
  LogCapture log;
  auto& ring = MakeRing();
  auto& follower = MakeFollower(ring, 0.4, 1.f);
  follower.SetPercent(std::nan(""));
  EXPECT_EQ(follower.percent(), 0.4);
  follower.SetClipRange(0.8, 0.2);
  EXPECT_EQ(follower.clipFrom(), 0.2);
  EXPECT_EQ(follower.clipTo(), 0.8);
  // One warning for the NaN, which leaves the percent alone, and one for the reversed range, whose
  // bounds are swapped.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);

  // A node on a point the path no longer has is skipped, not read out of range.
  NodeOn(ring, 9);
  // The follower has to get through two frames without a path and then travel on after being given
  // the ring again.
  follower.SetSpline(nullptr);
  engine.Frames(2);
  follower.SetSpline(&ring);
  engine.Frames(60);
  EXPECT_GT(follower.percent(), 0.4);
}

TEST_F(FollowerTest, DestroyedPathsAndNodesAreForgotten) {
  auto& ring = MakeRing();
  auto& helix = MakeHelix(1);
  auto& junction = NodeOn(helix, 0);
  junction.AddConnection(ring, 0);
  auto& follower = MakeFollower(ring, 0.9, static_cast<float>(ring.Length()), SplineWrapMode::Loop);
  GameObject::Destroy(&helix.gameObject());
  // Destruction waits for the end of the frame, so each step here runs one before it looks. The
  // node has then dropped the helix and kept its connection to the ring.
  engine.Frames(1);
  ASSERT_EQ(junction.connections().size(), 1u);
  GameObject::Destroy(&junction.gameObject());
  engine.Frames(1);
  EXPECT_EQ(ring.GetNode(0), nullptr);
  EXPECT_TRUE(ring.nodes().empty());
  GameObject::Destroy(&ring.gameObject());
  // The ring goes at the end of the first frame; the second runs the follower with its path
  // already gone.
  engine.Frames(2);
  EXPECT_EQ(follower.spline(), nullptr);
}

}  // namespace
