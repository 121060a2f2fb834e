// The circle and the spiral around the real tower, and carriers riding them: laps, the
// junction, the spiral's end, and routes bought while carriers ride.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/SkillSettings.h"
#include "game/turrets/BattlefieldFixture.h"

namespace {

constexpr float kRouteRadius = 2.6f;
constexpr float kRouteHeight = 0.3f;
// Height gained per turn of the spiral: with two turns its top is at 0.3 + 2 * 1.0 = 2.3.
constexpr float kTurn = 1.0f;

// Drives one carrier along the real routes and reads its state through CurrentSpineIndex, where 0
// is the circle and 1 the spiral, and through the follower's percent along the current path.
class SplineControllerTest : public test::BattlefieldFixture {
 protected:
  // One turret that rides but never shoots, so nothing but the routes moves it.
  void LaunchRider(float routeCount) {
    // A non-zero route count is written to the save before the game starts. With 0 nothing is
    // written, so the game runs as it does without saved routes.
    LaunchWithTurrets({1}, routeCount);
    Turret(0).IsMerging = true;
  }
  // Distance from the tower's vertical axis, with height left out, so points on the circle and on
  // the spiral can be held to the same radius.
  static float HorizontalRadius(const glm::vec3& p) { return std::hypot(p.x, p.z); }
};

// The saved count is a float while turns are whole: 2.9 gives 2 turns, as the fraction is dropped,
// and -3 gives none.
struct TurnCase {
  const char* name;
  float routeCount;
  int turns;
};

class SpiralTurnsTest : public SplineControllerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SpiralTurnsTest, TheSpiralHasOneTurnPerWholeRouteAndTheJunctionOnlyWithATurn) {
  LaunchRider(GetParam().routeCount);
  EXPECT_EQ(Routes().iterations(), GetParam().turns);
  // Four points per turn plus the closing one: two turns give 9. With no turns a single point
  // remains, and it still evaluates to the circle's height and radius below.
  EXPECT_EQ(Routes().SpiralSpline->pointCount(), GetParam().turns * 4 + 1);
  EXPECT_EQ(Routes().isJunctionConnected(), GetParam().turns > 0);
  const glm::vec3 top = Routes().SpiralSpline->EvaluatePosition(1.0);
  EXPECT_NEAR(top.y, kRouteHeight + kTurn * GetParam().turns, 1e-3f);
  EXPECT_NEAR(HorizontalRadius(top), kRouteRadius, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Routes, SpiralTurnsTest,
                         ::testing::Values(TurnCase{"None", 0.f, 0}, TurnCase{"Two", 2.f, 2},
                                           TurnCase{"TwoPointNine", 2.9f, 2}, TurnCase{"Negative", -3.f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineControllerTest, TheCircleIsFlatAroundTheTowerAndCarriersFaceTheAxisAndSeeBricks) {
  LaunchRider(0);
  for (double p : {0.0, 0.25, 0.5, 0.8}) {
    const glm::vec3 at = Routes().CircularSpline->EvaluatePosition(p);
    EXPECT_NEAR(at.y, kRouteHeight, 1e-4f);
    EXPECT_NEAR(HorizontalRadius(at), kRouteRadius, 0.01f);
  }
  // Six samples 50 frames apart cover 5 s, or about 10 of the circle's 16.3 units, so the facing
  // is checked on several sides of the tower.
  for (int step = 0; step < 6; ++step) {
    session->Frames(50);
    const glm::vec3 carrier = Carrier(0).transform().position();
    const glm::vec3 facing = Carrier(0).turretHolder().forward();
    const glm::vec3 inward = -glm::normalize(glm::vec3(carrier.x, 0.f, carrier.z));
    // Both are unit vectors, so a dot product above 0.999 keeps the turret within about 2.6
    // degrees of the axis.
    EXPECT_GT(glm::dot(facing, inward), 0.999f);
    engine::Transform& rayPoint = *Carrier(0).rayPoint();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(rayPoint.position(), rayPoint.forward(), hit, 99.f, engine::LayerMask::Bit(game::PhysicsLayers::kBrick)));
    EXPECT_LT(hit.distance, 1.f);  // the near face of the tower
  }
}

TEST_F(SplineControllerTest, WithoutRoutesCarriersLapTheCircleForever) {
  LaunchRider(0);
  int laps = 0;
  double last = Follower(0).percent();
  for (int i = 0; i < 60 * 20; ++i) {  // 20 s: more than two laps of 16.3 units at 2 units/s
    session->Frames(1);
    const double now = Follower(0).percent();
    // On the looping circle the percent only falls when it wraps, so each drop counts as one lap.
    // In 20 s the carrier covers about 40 units, or 2.45 laps, hence two wraps.
    laps += now < last;
    last = now;
    ASSERT_EQ(Carrier(0).CurrentSpineIndex, 0);
  }
  EXPECT_EQ(laps, 2);
}

TEST_F(SplineControllerTest, ACarrierTakesTheSpiralAtTheJunctionAndDropsBackAtItsEnd) {
  LaunchRider(1);
  // A full circle takes about 8.2 s at 2 units per second, so 10 s is enough to reach the
  // junction.
  ASSERT_TRUE(RunUntil([] { return Carrier(0).CurrentSpineIndex == 1; }, 10.0));
  EXPECT_EQ(Follower(0).spline(), Routes().SpiralSpline.Get());
  EXPECT_LT(Follower(0).percent(), 0.02);
  // The spiral must not loop, since the carrier has to reach its end to drop back to the circle.
  // The wrap mode changes back to Loop there.
  EXPECT_EQ(Follower(0).wrapMode, engine::SplineWrapMode::Default);

  // Start values that the first sample can replace: the height can only rise from 0 and the facing
  // can only fall from 1.
  float highest = 0, leastFacing = 1;
  ASSERT_TRUE(RunUntil(
      [&] {
        const glm::vec3 at = Carrier(0).transform().position();
        highest = std::max(highest, at.y);
        const glm::vec3 inward = -glm::normalize(glm::vec3(at.x, 0.f, at.z));
        leastFacing = std::min(leastFacing, glm::dot(Carrier(0).turretHolder().forward(), inward));
        return Carrier(0).CurrentSpineIndex == 0;
      },
      10.0));
  // The height is sampled once per check, so the highest sample may fall slightly short of the
  // spiral's top at 1.3.
  EXPECT_NEAR(highest, kRouteHeight + kTurn, 0.05f);
  EXPECT_GT(leastFacing, 0.99f);  // climbing, the turret still faces the tower
  EXPECT_EQ(Follower(0).spline(), Routes().CircularSpline.Get());
  EXPECT_NEAR(Follower(0).percent(), 0.01, 0.005);
  EXPECT_EQ(Follower(0).wrapMode, engine::SplineWrapMode::Loop);
  EXPECT_NEAR(Carrier(0).transform().position().y, kRouteHeight, 1e-3f);
}

TEST_F(SplineControllerTest, ARouteBoughtOnTheSpiralKeepsTheCarrierInPlaceOnTheLongerSpiral) {
  LaunchRider(1);
  ASSERT_TRUE(RunUntil([] { return Carrier(0).CurrentSpineIndex == 1; }, 10.0));
  // That is 1.5 s, or about 3 units of a turn some 16.4 units long, so the carrier is well away
  // from both ends when the route is added.
  session->Frames(90);  // part way up the first turn
  const glm::vec3 before = Carrier(0).transform().position();
  const double percentBefore = Follower(0).percent();

  // No frame runs between this and the checks, so the spiral is rebuilt and the carrier put back
  // within the call. Any shift in position comes from the rebuild, not from riding.
  game::EventManager::OnAddRoute.Raise();
  EXPECT_EQ(Routes().iterations(), 2);
  EXPECT_EQ(Carrier(0).CurrentSpineIndex, 1);
  EXPECT_EQ(Follower(0).spline(), Routes().SpiralSpline.Get());
  EXPECT_LT(glm::distance(Carrier(0).transform().position(), before), 0.01f);
  EXPECT_LT(Follower(0).percent(), percentBefore);  // the same place is a smaller part of a longer path

  float highest = 0;
  // Two turns are about 32.7 units. With some 3 already covered, the rest takes about 15 s, inside
  // the 20 s limit.
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, Carrier(0).transform().position().y);
        return Carrier(0).CurrentSpineIndex == 0;
      },
      20.0));
  EXPECT_NEAR(highest, kRouteHeight + 2 * kTurn, 0.05f);
}

TEST_F(SplineControllerTest, TheFirstRouteConnectsTheJunctionAndCarriersOnTheCircleKeepTheirPlaces) {
  LaunchWithTurrets({1, 1});
  // The second carrier waits until the first has moved on, so both must be riding before their
  // places are recorded.
  ASSERT_TRUE(RunUntil([] { return Carrier(1).ShouldFollowSpline; }, 5.0));
  session->Frames(30);
  const glm::vec3 first = Carrier(0).transform().position();
  const glm::vec3 second = Carrier(1).transform().position();
  EXPECT_FALSE(Routes().isJunctionConnected());

  game::EventManager::OnAddRoute.Raise();
  EXPECT_TRUE(Routes().isJunctionConnected());
  EXPECT_LT(glm::distance(Carrier(0).transform().position(), first), 0.01f);
  EXPECT_LT(glm::distance(Carrier(1).transform().position(), second), 0.01f);
  // Shows that the new junction works in play: a carrier already on the circle takes the spiral
  // when it gets there.
  ASSERT_TRUE(RunUntil([] { return Carrier(0).CurrentSpineIndex == 1; }, 10.0));
}

TEST_F(SplineControllerTest, OnlyTheSpecialRouteSkillShowsTheRouteSparklesForItsDuration) {
  LaunchRider(0);
  std::vector<engine::ParticleSystem*> sparkles;
  // The last argument includes inactive objects. The sparkles are hidden until the skill is used,
  // so they would not be found without it.
  Routes().gameObject().GetComponentsInChildren<engine::ParticleSystem>(sparkles, true);
  ASSERT_FALSE(sparkles.empty());
  auto shown = [&] { return sparkles.front()->gameObject().activeSelf(); };

  const game::SkillSettings other = game::SkillSettings::Make("x", game::SkillSettings::SkillTypes::MaxFireRate, {});
  // Raised with the same duration as the real skill below, so only the skill type can explain why
  // nothing shows.
  game::EventManager::OnUseSkill.Raise(&other, 2.f);
  EXPECT_FALSE(shown());

  const game::SkillSettings route = game::SkillSettings::Make("r", game::SkillSettings::SkillTypes::SpecialRoute, {});
  game::EventManager::OnUseSkill.Raise(&route, 2.f);
  EXPECT_TRUE(shown());
  // The skill lasts 2 s: the first check falls at 1.9 s and the second at 2.1 s, on either side of
  // its end.
  Advance(1.9);
  EXPECT_TRUE(shown());
  Advance(0.2);
  EXPECT_FALSE(shown());
}

}  // namespace
