// The shapes the primitives make, the arc-length percent, reversing and projection.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SplineScene.h"
#include "engine/platform/Log.h"
#include "engine/spline/SplinePath.h"

using namespace engine;
using spline_test::ExpectNear;
using spline_test::FlatRing;
using spline_test::Helix;

namespace {

// Checks the curves that the spiral and ellipse primitives make, and the queries a path answers
// about them. The tests build a primitive with the helpers from SplineScene.h, take either its raw
// points or a finished path, and compare these with positions, lengths and directions worked out
// from plain geometry. Percent means a share of the arc length, not of the Bézier parameter, and
// the later tests for reversing, projection and changed points all rest on that. HorizontalRadius
// measures the distance from the y axis, which the helices and the flat ring wind about.
float HorizontalRadius(const glm::vec3& p) { return std::hypot(p.x, p.z); }

// One expected control point of a two-turn helix. Four points make a turn, so index 4 lies right
// above index 0, one unit higher.
struct HelixPointCase {
  bool clockwise;
  int index;
  glm::vec3 position;
};

class HelixPoints : public ::testing::TestWithParam<HelixPointCase> {};

// The first clockwise quarter runs from +z to +x and the counter-clockwise one from +z to -x.
// Index 3 is three quarters round and so 0.75 up, on the -x side when clockwise.
TEST_P(HelixPoints, QuarterTurnsClimbAQuarterOfTheStretchAtHalfTheRadius) {
  const HelixPointCase c = GetParam();
  const auto points = Helix(2, c.clockwise).CreatePoints();
  // This has to be an ASSERT, since the next line indexes the vector and index 8 needs all nine
  // points.
  ASSERT_EQ(points.size(), 9u);  // four per turn, plus the start
  ExpectNear(points[static_cast<size_t>(c.index)].position, c.position);
}

INSTANTIATE_TEST_SUITE_P(Spiral, HelixPoints,
                         ::testing::Values(HelixPointCase{true, 0, {0, 0, 0.5f}},
                                           HelixPointCase{true, 1, {0.5f, 0.25f, 0}},
                                           HelixPointCase{true, 2, {0, 0.5f, -0.5f}},
                                           HelixPointCase{true, 3, {-0.5f, 0.75f, 0}},
                                           HelixPointCase{true, 4, {0, 1, 0.5f}},
                                           HelixPointCase{true, 8, {0, 2, 0.5f}},
                                           HelixPointCase{false, 1, {-0.5f, 0.25f, 0}},
                                           HelixPointCase{false, 3, {0.5f, 0.75f, 0}}));

TEST(SpiralShape, CurveStaysOnTheCylinderAndClimbsEvenly) {
  SpiralPrimitive spiral = Helix(3);
  spiral.stretch = 2.f;
  const SplinePath path = spiral.CreatePath();
  // 240 steps over three turns give 20 samples in each quarter, so the middle of the segments is
  // tested and not just the control points.
  for (int i = 0; i <= 240; ++i) {
    const double percent = i / 240.0;
    const glm::vec3 p = path.EvaluatePosition(percent);
    // The slack of 2e-4 is there because a cubic Bézier only comes close to a circular arc.
    EXPECT_NEAR(HorizontalRadius(p), 0.5f, 2e-4f) << percent;
    // The climb is even in the Bézier parameter; along the length it strays under 1% of a
    // quarter turn's rise, since a Bézier quarter circle is not travelled at even speed.
    EXPECT_NEAR(p.y, percent * 6.0, 0.005) << percent;  // three turns of two units
  }
  // One turn of a helix of radius r and pitch h is sqrt((2πr)² + h²) long.
  EXPECT_NEAR(path.Length(), 3.0 * std::hypot(2.0 * M_PI * 0.5, 2.0), 2e-3);
  // Leaves along its first handle: round towards +x, rising.
  const SplinePoint& start = path.points().front();
  ExpectNear(path.Evaluate(0.0).forward, glm::normalize(start.tangentOut - start.position), 1e-3f);
  // On an ideal helix this would be about 0.84: a turn goes 3.14 round and 2 up, and 3.14 / 3.72 =
  // 0.84.
  EXPECT_GT(path.Evaluate(0.0).forward.x, 0.8f);
}

// The distance from the axis is half the radius set on the primitive, and it grows evenly by
// point. Start 1 and end 3 give 0.5 at the first point, (1 + 3) / 2 / 2 = 1.0 half way at index 2,
// and 1.5 at the last.
TEST(SpiralShape, RadiusGrowsFromStartToEndAndPlacementMovesIt) {
  SpiralPrimitive spiral = Helix(1);
  spiral.startRadius = 1.f;
  spiral.endRadius = 3.f;
  spiral.offset = glm::vec3(0, 5, 0);
  const auto points = spiral.CreatePoints();
  EXPECT_NEAR(HorizontalRadius(points.front().position), 0.5f, 1e-5f);
  EXPECT_NEAR(HorizontalRadius(points[2].position), 1.0f, 1e-5f);
  EXPECT_NEAR(HorizontalRadius(points.back().position), 1.5f, 1e-5f);
  // The offset shifts the whole curve, so the one-unit climb runs from 5 to 6.
  EXPECT_NEAR(points.front().position.y, 5.f, 1e-5f);
  EXPECT_NEAR(points.back().position.y, 6.f, 1e-5f);
}

// With a length of zero there is no share of it to work out, so queries must still give finite
// answers: any percent reads the one point, and projection reports 0.
TEST(SpiralShape, NoTurnsIsALonePointOfNoLength) {
  const SplinePath path = Helix(0).CreatePath();
  EXPECT_EQ(path.pointCount(), 1);
  EXPECT_EQ(path.Length(), 0.0);
  ExpectNear(path.Evaluate(0.7).position, {0, 0, 0.5f});
  EXPECT_EQ(path.Project({3, 3, 3}).percent, 0.0);
}

TEST(SpiralShape, BadTurnCountsAreLoggedAndBounded) {
  LogCapture log;
  // A negative count is read as no turns, which leaves the single start point.
  EXPECT_EQ(Helix(-3).CreatePoints().size(), 1u);
  // Four points a turn for 1 << 30 turns would be 2^32 and overflow an int, so the count must be
  // capped before it is multiplied.
  EXPECT_EQ(Helix(1 << 30).CreatePoints().size(), static_cast<size_t>(SpiralPrimitive::kMaxIterations * 4 + 1));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// The fifth point repeats the first, and that is what makes the path closed without SetClosed.
TEST(EllipseShape, FlatRingOfFivePointsStartsOnTheForwardAxis) {
  const auto points = FlatRing().CreatePoints();
  ASSERT_EQ(points.size(), 5u);
  ExpectNear(points[0].position, {0, 0, 0.5f});
  ExpectNear(points[4].position, points[0].position, 1e-6f);
  for (const auto& p : points) {
    EXPECT_NEAR(p.position.y, 0.f, 1e-6f);
    EXPECT_NEAR(p.tangentIn.y, 0.f, 1e-6f);
    EXPECT_NEAR(HorizontalRadius(p.position), 0.5f, 1e-6f);
    ExpectNear(p.normal, {0, 1, 0}, 1e-6f);
    // Handles of radius times kCircleHandleRatio let one cubic segment follow a quarter circle
    // closely.
    EXPECT_NEAR(glm::length(p.tangentOut - p.position), 0.5f * kCircleHandleRatio, 1e-6f);
  }
  const SplinePath path = FlatRing().CreatePath();
  EXPECT_TRUE(path.isClosed());
  // A circle of radius 0.5 is 2π * 0.5 = π long.
  EXPECT_NEAR(path.Length(), M_PI, 1e-3);
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(HorizontalRadius(path.EvaluatePosition(i / 100.0)), 0.5f, 2e-4f);
  EXPECT_NEAR(path.GetPointPercent(2), 0.5, 1e-6);
  // The last point lies on the first, yet it must read as 1 and not wrap round to 0.
  EXPECT_NEAR(path.GetPointPercent(4), 1.0, 1e-9);
}

// With no rotation set the ring stands in the xy plane, starting at +y and going round by -x. The
// radii are used in full here.
TEST(EllipseShape, UnequalRadiiStretchTheRing) {
  EllipsePrimitive ellipse;
  ellipse.xRadius = 2.f;
  ellipse.yRadius = 1.f;
  const auto points = ellipse.CreatePoints();
  ExpectNear(points[0].position, {0, 1, 0});
  ExpectNear(points[1].position, {-2, 0, 0});
  ExpectNear(points[2].position, {0, -1, 0});
}

TEST(EllipseShape, ReversedRingTurnsTheSameWayAsAClockwiseHelix) {
  SplinePath ring = FlatRing().CreatePath();
  ExpectNear(ring.points()[1].position, {-0.5f, 0, 0});  // the primitive's own sense
  ring.Reverse();
  const SplinePath helix = Helix(1).CreatePath();
  ExpectNear(ring.points()[0].position, helix.points()[0].position);
  ExpectNear(ring.points()[1].position, {0.5f, 0, 0});
  // Both leave the shared start heading the same way round.
  EXPECT_GT(glm::dot(ring.Evaluate(0).forward, helix.Evaluate(0).forward), 0.95f);
}

TEST(SplinePathTest, EqualPercentStepsAreEqualDistancesOnAnUnevenCurve) {
  // A widening helix plus lopsided handles: the Bézier parameter is far from even here.
  SpiralPrimitive spiral = Helix(2);
  spiral.endRadius = 6.f;
  auto points = spiral.CreatePoints();
  // Only one handle of the joint is made longer, so the speed in the Bézier parameter jumps there
  // while the direction stays the same.
  points[1].tangentOut = points[1].position + (points[1].tangentOut - points[1].position) * 2.5f;
  const SplinePath path(points);
  const int steps = 400;
  const double expected = path.Length() / steps;
  for (int i = 0; i < steps; ++i) {
    // Chords stand in for arc lengths. At 400 steps they differ by far less than the 0.5% allowed,
    // so a larger error means that the percent is not even along the length.
    const float chord = glm::length(path.EvaluatePosition((i + 1.0) / steps) - path.EvaluatePosition(i / double(steps)));
    EXPECT_NEAR(chord, expected, expected * 5e-3) << i;
  }
  EXPECT_NEAR(path.PercentAtDistance(path.Length() * 0.25), 0.25, 1e-12);
  EXPECT_NEAR(path.DistanceAtPercent(0.5), path.Length() * 0.5, 1e-9);
  // Distances off either end are clamped, not extrapolated.
  EXPECT_EQ(path.PercentAtDistance(-1), 0.0);
  EXPECT_EQ(path.PercentAtDistance(1e9), 1.0);
}

TEST(SplinePathTest, OpenEndsOfAClosedPathAreJoined) {
  std::vector<SplinePoint> square(4);
  const glm::vec3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  // Handles that sit on their own corner make each segment a straight line.
  for (int i = 0; i < 4; ++i) square[i].position = square[i].tangentIn = square[i].tangentOut = corners[i];
  SplinePath path(square);
  EXPECT_NEAR(path.Length(), 3.0, 1e-6);
  path.SetClosed(true);
  EXPECT_NEAR(path.Length(), 4.0, 1e-6);
  // The closing side counts towards the percent: 0.875 of 4 is 3.5, half way from the last corner
  // back to the first.
  ExpectNear(path.EvaluatePosition(0.875), {0, 0, 0.5f});
}

// Odd and even counts both matter, because an odd count has a middle point that keeps its place
// but must still swap its handles.
struct ReverseCase {
  int turns;  // 1 turn: 5 points (odd), plus an extra point for an even count
  bool extraPoint;
};

class ReverseTest : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseTest, SameCurveTravelledTheOtherWay) {
  auto points = Helix(GetParam().turns).CreatePoints();
  if (GetParam().extraPoint) {
    SplinePoint extra = points.back();
    // The handles are absolute positions, so they have to move along with the point.
    extra.position += glm::vec3(0, 1, 0);
    extra.tangentIn += glm::vec3(0, 1, 0);
    extra.tangentOut += glm::vec3(0, 1, 0);
    points.push_back(extra);
  }
  const SplinePath original(points);
  SplinePath reversed(points);
  reversed.Reverse();
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    ExpectNear(reversed.points()[i].position, points[n - 1 - i].position, 1e-6f);
    // Travelled backwards, the handle that led into a point leads out of it.
    ExpectNear(reversed.points()[i].tangentIn, points[n - 1 - i].tangentOut, 1e-6f);
    ExpectNear(reversed.points()[i].tangentOut, points[n - 1 - i].tangentIn, 1e-6f);
  }
  EXPECT_NEAR(reversed.Length(), original.Length(), 1e-6);
  for (int i = 0; i <= 20; ++i) {
    const double p = i / 20.0;
    ExpectNear(reversed.EvaluatePosition(p), original.EvaluatePosition(1.0 - p), 1e-4f);
    EXPECT_LT(glm::dot(reversed.Evaluate(p).forward, original.Evaluate(1.0 - p).forward), -0.99f) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, ReverseTest, ::testing::Values(ReverseCase{1, false}, ReverseCase{1, true},
                                                                ReverseCase{3, false}));

// The two-turn helix is the first two thirds of the three-turn one, so the same place has 2/3 of
// the percent: 0.5 becomes 0.333.
TEST(SplinePathTest, ProjectionOntoALongerHelixKeepsThePlace) {
  const SplinePath shorter = Helix(2).CreatePath();
  const SplinePath longer = Helix(3).CreatePath();
  for (double p : {0.0, 0.13, 0.5, 0.77, 1.0}) {
    const glm::vec3 place = shorter.EvaluatePosition(p);
    const SplineSample projected = longer.Project(place);
    ExpectNear(projected.position, place, 1e-4f);
    EXPECT_NEAR(projected.percent, p * 2.0 / 3.0, 1e-5) << p;
  }
}

TEST(SplinePathTest, ProjectionFindsTheNearestPlaceWithinTheRange) {
  const SplinePath helix = Helix(3).CreatePath();
  // These lie beside the curve, above its top, below its start, and close to the axis, where
  // several places are almost equally near and a local search could settle on the wrong one.
  const glm::vec3 targets[] = {{0.9f, 0.4f, 0.1f}, {0, 5, 0}, {-2, -1, 0.3f}, {0.1f, 1.62f, -0.05f}};
  const std::pair<double, double> ranges[] = {{0, 1}, {0.5, 1}, {0.2, 0.3}};
  for (const auto& target : targets)
    for (const auto& [from, to] : ranges) {
      const SplineSample found = helix.Project(target, from, to);
      EXPECT_GE(found.percent, from);
      EXPECT_LE(found.percent, to);
      float best = 1e9f;
      // A dense scan of the range gives the distance to beat. Distances are compared and not
      // percents, since two places may be equally near.
      for (int i = 0; i <= 20000; ++i)
        best = std::min(best, glm::length(helix.EvaluatePosition(from + (to - from) * i / 20000.0) - target));
      EXPECT_LE(glm::length(found.position - target), best + 1e-5f) << from << ".." << to;
    }
}

TEST(SplinePathTest, ChangedPointsAreSeenByTheNextQuery) {
  SplinePath path = Helix(1).CreatePath();
  // Asking for the length before the points change matters: a length kept from this call must not
  // be given again after SetPoints.
  const double before = path.Length();
  const uint64_t version = path.version();
  path.SetPoints(Helix(2).CreatePoints());
  EXPECT_GT(path.version(), version);
  EXPECT_NEAR(path.Length(), before * 2.0, 1e-6);
}

}  // namespace
