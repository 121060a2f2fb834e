// Bricks broken on the real map: each burst's cubes fly out, land, are drawn into the shredder
// and pop one coin with the break's value; the burst goes back to its pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/destruction/DestructionTuning.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/PhysicsLayers.h"
#include "game/destruction/DestructionFixture.h"
#include "game/tower/DestructionStats.h"
#include "game/tower/ExplodeObjectControllerAndroid.h"
#include "game/tower/ExplosionPoolManager.h"

namespace {

using game::ExplodeObjectControllerAndroid;

// The parameterised suites below derive from this class, so they share these helpers. The helpers
// find bursts through the scene and the shredder through the map's objects, so they give useful
// results only once a map has been launched.
class ShredderTest : public test::DestructionFixture {
 protected:
  // The burst the last break took from the pool (the pool hands out its last free copy).
  static ExplodeObjectControllerAndroid* LastBurst() {
    // Scans the live bursts for one that has not landed (ShouldRotateOrbital still false) and has
    // not paid its coin yet. With several such bursts the last one in scan order wins, so tests
    // call this right after a single break. It returns null when none fits, which is why callers
    // assert before using it.
    std::vector<ExplodeObjectControllerAndroid*> all;
    engine::SceneManager::Get().FindObjectsOfType(all);
    ExplodeObjectControllerAndroid* newest = nullptr;
    for (auto* b : all)
      if (!b->ShouldRotateOrbital && b->shouldSpawnCoin()) newest = b;
    return newest;
  }
  // at() throws for an index outside the burst's bodies, and the tests use 0 and 1. The result is
  // a reference to the burst's own body, so it shows the burst's current state, including after a
  // reuse.
  static engine::Rigidbody& Cube(ExplodeObjectControllerAndroid& burst, int i) {
    return *burst.rigidbodies().at(static_cast<size_t>(i)).Get();
  }
  static engine::GameObject& Mouth() { return *Object("ShredderMouth", Object("ShredderHolder", Object("Platform"))); }
};

TEST_F(ShredderTest, EveryBreakPopsOneCoinAndItsBurstComesBack) {
  // An income factor of 0.5 with level 1 bricks on the default map makes each coin worth 0.5, the
  // value checked at the end.
  LaunchQuiet(0.5f);
  CoinProbe coins;
  Listen(coins);
  // The counter is static and keeps counting across launches, so the test compares the difference
  // and not the total.
  const uint64_t before = game::DestructionStats::coinsSpawned();
  const size_t freeBefore = BurstPool().freeCount();
  // Bottom, middle and top floors, all round the ring.
  int broken = 0;
  // Six floors times five bricks gives 30 breaks, and therefore 30 bursts out at once.
  for (int floor : {0, 1, 10, 20, 30, 39})
    for (int brick : {0, 12, 24, 36, 5}) {
      Break(floor, brick, 1.f);
      ++broken;
    }
  // This must hold before the wait below. If no burst had been taken, a used count of zero would
  // be true at once and the wait would prove nothing.
  EXPECT_EQ(BurstPool().usedCount(), static_cast<size_t>(broken));
  ASSERT_TRUE(RunUntil([&] { return BurstPool().usedCount() == 0; }, 8.0)) << BurstPool().usedCount() << " bursts out";
  EXPECT_EQ(coins.values.size(), static_cast<size_t>(broken));
  EXPECT_EQ(game::DestructionStats::coinsSpawned() - before, static_cast<uint64_t>(broken));
  // An equal free count means that no copy was lost on the way back and none was left over from
  // growing the pool.
  EXPECT_EQ(BurstPool().freeCount(), freeBefore);
  for (float v : coins.values) EXPECT_FLOAT_EQ(v, 0.5f);
  // Shredded in the pit under the tower, low enough to show below its base.
  for (const glm::vec3& at : coins.positions) EXPECT_LT(at.y, content::DestructionTuning::kMouthTop);
}

class PlatformTest : public ShredderTest, public ::testing::WithParamInterface<const char*> {};

// The map scene switches the rope set off and the shredder set on whatever the platform.
TEST_P(PlatformTest, ShredderServesOnEveryPlatform) {
  LaunchQuiet(1.f, 1, GetParam());
  Break(4, 4, 1.f);
  EXPECT_EQ(BurstPool().usedCount(), 1u);
  // The rope pool is switched off, so the search passes true to include inactive objects. The
  // single hit shows that the pool is still in the scene, though disabled and with nothing handed
  // out.
  std::vector<game::ExplosionPoolManager*> rope;
  engine::SceneManager::Get().FindObjectsOfType(rope, true);
  ASSERT_EQ(rope.size(), 1u);
  EXPECT_FALSE(rope.front()->isActiveAndEnabled());
  EXPECT_EQ(rope.front()->usedCount(), 0u);
}

// The lambda turns each platform string into the test's name suffix. GoogleTest accepts only
// letters, digits and underscores there, and the names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Platforms, PlatformTest, ::testing::Values("desktop", "android", "ios"),
                         [](const auto& info) { return std::string(info.param); });

// One row holds the inputs of a break (map, income factor, brick level) and the results expected
// from it: the number raised with the coin and the text drawn on it.
struct ValueCase {
  const char* name;
  int map;
  float income;
  float level;
  float shown;
  const char* label;
};

class BreakValueTest : public ShredderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(BreakValueTest, CoinShowsWhatOneTurretOfTheLevelAddsPerStep) {
  const ValueCase& c = GetParam();
  LaunchQuiet(c.income, c.map);
  CoinProbe coins;
  Listen(coins);
  Break(3, 7, c.level);
  ASSERT_TRUE(RunUntil([&] { return !coins.values.empty(); }, 6.0));
  EXPECT_FLOAT_EQ(coins.values.front(), c.shown);
  // Only one brick was broken, so exactly one active coin may exist. The size is asserted first
  // because front() on an empty vector is undefined.
  std::vector<game::CoinController*> shown;
  engine::SceneManager::Get().FindObjectsOfType(shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->CoinAmountText->text, c.label);
}

// The rows follow income * 5^(map + level - 2). Map 1 level 3 gives 0.5 * 5^2 = 12.5, map 2 level
// 1 gives 0.5 * 5 = 2.5, and level 0 on map 1 gives 1 * 5^-1 = 0.2.
INSTANTIATE_TEST_SUITE_P(Maps, BreakValueTest,
                         ::testing::Values(ValueCase{"Map1Level1", 1, 0.5f, 1.f, 0.5f, "0.5"},
                                           ValueCase{"Map1Level3", 1, 0.5f, 3.f, 12.5f, "12.5"},
                                           ValueCase{"Map2Level1", 2, 0.5f, 1.f, 2.5f, "2.5"},
                                           ValueCase{"TapBelowFirstLevel", 1, 1.f, 0.f, 0.2f, "0.2"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ThrowCase {
  const char* name;
  float height;
  float speed;
};

class ThrowTest : public ShredderTest, public ::testing::WithParamInterface<ThrowCase> {};

// Higher bricks throw their cubes faster, along the break's outward direction.
TEST_P(ThrowTest, CubesLeaveAlongTheBreakDirection) {
  LaunchQuiet();
  // The direction is normalised so that the dot product below is exactly 1 for a parallel throw
  // and smaller for any other.
  const glm::vec3 out = glm::normalize(glm::vec3(1.f, 0.5f, 0.f));
  game::EventManager::OnBrickParticlePlayer.Raise(glm::vec3(1.1f, GetParam().height, 0.f), nullptr, out, 1.f);
  ExplodeObjectControllerAndroid* burst = LastBurst();
  ASSERT_NE(burst, nullptr);
  for (int i = 0; i < 2; ++i) {
    // No frame runs between the raise and this read, so gravity and collisions have not yet
    // changed the launch velocity.
    const glm::vec3 v = Cube(*burst, i).velocity();
    EXPECT_NEAR(glm::length(v), GetParam().speed, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(v), out), 1.f, 1e-4f);
  }
}

// The rows fit a straight line clamped at both ends: speed 3 up to height 0.3 and speed 6 from
// height 15. Height 7.65 is halfway between the two, (0.3 + 15) / 2, and gives 4.5.
INSTANTIATE_TEST_SUITE_P(Heights, ThrowTest,
                         ::testing::Values(ThrowCase{"Ground", 0.f, 3.f}, ThrowCase{"Low", 0.3f, 3.f},
                                           ThrowCase{"Middle", 7.65f, 4.5f}, ThrowCase{"High", 15.f, 6.f},
                                           ThrowCase{"Higher", 22.f, 6.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShredderTest, BurstFromThePoolStartsCleanInTheBrickColour) {
  LaunchQuiet();
  engine::Material red{"Red", engine::Color(0.9f, 0.1f, 0.1f, 1.f), 0.f};
  game::EventManager::OnBrickParticlePlayer.Raise(glm::vec3(0.f, 2.f, -1.1f), &red, glm::vec3(0.f, 0.2f, -1.f), 2.f);
  ExplodeObjectControllerAndroid* first = LastBurst();
  ASSERT_NE(first, nullptr);
  // An inactive object means the burst has gone back to the pool. The second break has to wait for
  // that, or it would be given another copy and the reset would go untested.
  ASSERT_TRUE(RunUntil([&] { return !first->gameObject().activeSelf(); }, 6.0));

  engine::Material blue{"Blue", engine::Color(0.1f, 0.2f, 0.9f, 1.f), 0.f};
  const glm::vec3 out(1.f, 0.f, 0.f);
  // Colour, level, place and direction all differ from the first break, so a value left over from
  // it shows up in the checks below.
  game::EventManager::OnBrickParticlePlayer.Raise(glm::vec3(1.1f, 0.2f, 0.f), &blue, out, 4.f);
  ExplodeObjectControllerAndroid* again = LastBurst();
  EXPECT_EQ(again, first) << "the most recently returned burst is handed out first";
  EXPECT_TRUE(again->shouldSpawnCoin());
  EXPECT_FALSE(again->ShouldRotateOrbital);
  EXPECT_FLOAT_EQ(again->LaserLevel, 4.f);
  EXPECT_EQ(again->transform().GetChild(0).gameObject().layer(), 10);
  // The first flight moved this cube away from its place in the burst, so the exact local position
  // proves that reuse puts it back.
  EXPECT_EQ(again->transform().GetChild(1).localPosition(), glm::vec3(0.274f, 0.f, 0.181f));
  for (int i = 0; i < 2; ++i) {
    // Height 0.2 lies in the slow range, so the throw speed is 3. Velocity kept from the first
    // flight would add to it and show up as a difference.
    EXPECT_NEAR(glm::length(Cube(*again, i).velocity() - 3.f * out), 0.f, 1e-4f) << "only the new throw";
    EXPECT_EQ(again->cubeMesh(i)->material().color, blue.color);
  }
  const auto& coinColours = BurstPool().coinMaterials();
  // The coin colour has to come from the pool's own list. The test accepts whichever entry was
  // chosen.
  EXPECT_TRUE(
      std::any_of(coinColours.begin(), coinColours.end(), [&](const auto& m) { return m.color == again->CoinMat; }));
}

TEST_F(ShredderTest, LandingStartsTheDrawIn) {
  LaunchQuiet();
  Break(0, 0, 1.f);
  ExplodeObjectControllerAndroid* burst = LastBurst();
  ASSERT_NE(burst, nullptr);
  ASSERT_TRUE(RunUntil([&] { return burst->ShouldRotateOrbital; }, 3.0));
  EXPECT_TRUE(burst->gameObject().activeSelf());
  // One cube touching the ground is enough to start the draw-in while the other may still be in
  // the air, so the lower of the two is compared with the ground.
  const float lowest = std::min(Cube(*burst, 0).position().y, Cube(*burst, 1).position().y);
  EXPECT_NEAR(lowest, content::DestructionTuning::kGroundTop + 0.08f, 0.1f) << "on the ground";
  EXPECT_TRUE(RunUntil([&] { return !burst->gameObject().activeSelf(); }, 4.0));
}

TEST_F(ShredderTest, ValueShowsOncePerBurst) {
  LaunchQuiet();
  CoinProbe coins;
  Listen(coins);
  Break(5, 5, 1.f);
  ExplodeObjectControllerAndroid* burst = LastBurst();
  ASSERT_NE(burst, nullptr);
  // Both cubes are fed in by direct calls, without waiting for physics. The first call pays, and
  // the second must find the value already paid.
  burst->ShredIt(glm::vec3(0.f, -1.5f, 0.f), burst->transform().GetChild(0).gameObject());
  burst->ShredIt(glm::vec3(0.f, -1.5f, 0.f), burst->transform().GetChild(1).gameObject());
  EXPECT_EQ(coins.values.size(), 1u);
}

// A cube dropped straight into the mouth, before it ever touched the ground.
TEST_F(ShredderTest, CubeInTheMouthBeforeLandingStillPays) {
  LaunchQuiet();
  CoinProbe coins;
  Listen(coins);
  Break(20, 3, 1.f);
  ExplodeObjectControllerAndroid* burst = LastBurst();
  ASSERT_NE(burst, nullptr);
  Cube(*burst, 1).MovePosition(Mouth().transform().position());
  // The move needs physics steps before the mouth can notice the cube. Only cube 1 is moved, so
  // the checks below also show that one cube is enough to pay and to send the whole burst back.
  session->Frames(2);
  EXPECT_FALSE(burst->ShouldRotateOrbital);
  EXPECT_EQ(coins.values.size(), 1u);
  EXPECT_FALSE(burst->gameObject().activeSelf());
  EXPECT_EQ(BurstPool().usedCount(), 0u);
}

TEST_F(ShredderTest, PiecesOnOtherLayersAreIgnored) {
  LaunchQuiet();
  CoinProbe coins;
  Listen(coins);
  Break(20, 3, 1.f);
  ExplodeObjectControllerAndroid* burst = LastBurst();
  ASSERT_NE(burst, nullptr);
  for (int i = 0; i < 2; ++i) {
    // The layer is changed before the cube is moved, so the mouth never meets it on its usual
    // layer. The 0.3 offset keeps the two cubes apart.
    burst->transform().GetChild(i).gameObject().SetLayer(game::PhysicsLayers::kCountedPiece);
    Cube(*burst, i).MovePosition(Mouth().transform().position() + glm::vec3(0.3f * i, 0.f, 0.f));
  }
  // One frame more than the previous test needs to get paid, so the missing coin is not just a
  // matter of waiting too briefly.
  session->Frames(3);
  EXPECT_TRUE(coins.values.empty());
  EXPECT_TRUE(burst->gameObject().activeSelf());
}

TEST_F(ShredderTest, StatsNameEveryPoolWithItsCounts) {
  LaunchQuiet();
  Break(2, 2, 1.f);
  const auto pools = game::DestructionStats::pools();
  // The pointer returned refers into the local pools list and stays good only as long as that list
  // does. An unknown name gives null.
  auto find = [&](const std::string& name) {
    auto it = std::find_if(pools.begin(), pools.end(), [&](const auto& p) { return p.name == name; });
    return it == pools.end() ? nullptr : &*it;
  };
  for (const char* name : {"ExplosionPoolAndroid", "ExplosionPool", "CoinPool", "IncomePopUps"})
    EXPECT_NE(find(name), nullptr) << name;
  ASSERT_NE(find("ExplosionPoolAndroid"), nullptr);
  EXPECT_EQ(find("ExplosionPoolAndroid")->handedOut, 1u);
  EXPECT_EQ(find("ExplosionPoolAndroid")->free, BurstPool().freeCount());
  // The sum stays at three however many pop-ups are showing, so the check does not depend on
  // timing.
  EXPECT_EQ(find("IncomePopUps")->free + find("IncomePopUps")->handedOut, 3u);
}

}  // namespace
