// Colour schemes: the shades of a floor, when the scheme moves on, and how a bad saved
// index or remote value is mended.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TowerFixture.h"
#include "content/tower/TowerColorSchemes.h"
#include "engine/platform/Log.h"

namespace {

using game::LevelPersistData;
using game::TowerController;
using test::TowerFixture;

// Linear blend between the scheme's two colours: t = 0 gives StartColor, t = 1 gives EndColor, and
// 0.75 lies three quarters of the way.
engine::Color Shade(const TowerController::TowerColors& scheme, float t) {
  return scheme.StartColor + (scheme.EndColor - scheme.StartColor) * t;
}

// Maps a brick's material to its place in the blend. A name outside the four gives -1, which
// callers treat as a failure because valid shades run from 0 to 1.
float ShadeOf(const std::string& materialName) {
  if (materialName == "Material.001 (Instance)") return 0.f;
  if (materialName == "Material.002 (Instance)") return 0.5f;
  if (materialName == "Material.003 (Instance)") return 0.75f;
  if (materialName == "Material.004 (Instance)") return 1.f;
  return -1.f;
}

class TowerColorTest : public TowerFixture {
 protected:
  const std::vector<TowerController::TowerColors> schemes = content::TowerColorSchemes::All();

  // Whether every brick of the floor wears the scheme's shade for its material.
  bool Wears(game::TowerFloorController& floor, int scheme) {
    for (int i = 0; i < floor.transform().childCount(); ++i) {
      const auto& material = Brick(floor, i).gameObject().GetComponent<engine::MeshRenderer>()->material();
      const float t = ShadeOf(material.name);
      // The unknown material is ruled out before its t is used. The small tolerance absorbs float
      // rounding in the blend.
      if (t < 0 || glm::length(material.color - Shade(schemes[scheme], t)) > 1e-5f) return false;
    }
    return true;
  }
  // Empties the bottom floor n times, a frame apart; returns the recyclings after which the index moved.
  std::vector<int> EmptyBottomFloor(int n) {
    // The index is read directly before and after Empty, so a change that came a frame later would
    // not be listed. Counting starts at 1 to match the number of floors emptied.
    std::vector<int> changes;
    for (int i = 1; i <= n; ++i) {
      const int before = LevelPersistData::Instance().CurrentTowerColorIndex;
      Empty(Floor(0));
      if (LevelPersistData::Instance().CurrentTowerColorIndex != before) changes.push_back(i);
      Frames(1);
    }
    return changes;
  }
};

TEST_F(TowerColorTest, TheTemplateUsesAllFourShadesAndTheContentHasBrightSchemes) {
  // Later tests use saved index 2 as a valid one, which needs at least three schemes.
  ASSERT_GE(schemes.size(), 3u);
  Build();
  std::vector<int> perShade(4, 0);
  for (int i = 0; i < 49; ++i) {
    const float t = ShadeOf(Brick(Floor(0), i).gameObject().GetComponent<engine::MeshRenderer>()->material().name);
    ASSERT_GE(t, 0.f) << "brick " << i;
    // Exact comparison is fine here, since t is one of the literals returned by ShadeOf and has
    // not been computed.
    ++perShade[t == 0 ? 0 : t == 0.5f ? 1 : t == 0.75f ? 2 : 3];
  }
  for (int n : perShade) EXPECT_GT(n, 0);
  for (int f = 0; f < 40; ++f) EXPECT_TRUE(Wears(Floor(f), 0)) << "floor " << f;
}

// One run of the recycling counter. The changesAt numbers are running totals of emptied floors,
// not the gap between two changes.
struct SchemeCase {
  const char* name;
  const char* startCount;  // remote "Skill_Popup_Start_Floor_Count" (null: default 40)
  const char* multiplier;  // remote "Skill_Popup_Target_Count_Multiplier" (null: default 1.5)
  int recyclings;
  std::vector<int> changesAt;
};
// Lets the test framework print the case by name in failure messages instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const SchemeCase& c) { return out << c.name; }


class SchemeChangeTest : public TowerColorTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(SchemeChangeTest, TheSchemeMovesOnAfterEachGrowingCountOfEmptiedFloors) {
  const SchemeCase& c = GetParam();
  // Remote values go in before Build so that they are in place whenever the tower reads them. A
  // null leaves the key unset, which is how the default is reached.
  if (c.startCount) game::RemoteConfig::GetInstance().Set("Skill_Popup_Start_Floor_Count", c.startCount);
  if (c.multiplier) game::RemoteConfig::GetInstance().Set("Skill_Popup_Target_Count_Multiplier", c.multiplier);
  Build();
  EXPECT_EQ(EmptyBottomFloor(c.recyclings), c.changesAt);
}

// With defaults the gaps 40, 60 and 90 add up to 40, 100 and 190. With a multiplier of 2.5 the
// gaps 1, 2, 5 and 12 add up to 1, 3, 8 and 20. In the shrinking case 2 * 0.2 = 0.4 rounds to 0
// and is raised to 1, so each floor after the second brings a change. The case names become part
// of the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Counts, SchemeChangeTest,
    ::testing::Values(
        // 40, then 60, 90 more.
        SchemeCase{"Defaults", nullptr, nullptr, 190, {40, 100, 190}},
        // 1, 2.5 -> 2, 5, 12.5 -> 12: halves round to even.
        SchemeCase{"HalvesRoundToEven", "1", "2.5", 20, {1, 3, 8, 20}},
        // Limits that could never be met are mended: start 40, and never below 1.
        SchemeCase{"ZeroStartCountUsesForty", "0", nullptr, 40, {40}},
        SchemeCase{"ShrinkingLimitStopsAtOne", "2", "0.2", 5, {2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TowerColorTest, OnlyTheFloorThatCompletesTheCountTakesTheNewSchemeAtOnce) {
  game::RemoteConfig::GetInstance().Set("Skill_Popup_Start_Floor_Count", "2");
  Build();
  // The reference is taken before emptying, because afterwards Floor(0) means the next floor up
  // and this one has moved away.
  game::TowerFloorController& first = Floor(0);
  Empty(first);
  game::TowerFloorController& second = Floor(0);
  Empty(second);
  EXPECT_EQ(LevelPersistData::Instance().CurrentTowerColorIndex, 1);
  // The second floor completes the count of 2, so the index moves before its refill is coloured.
  // The first was refilled under scheme 0 and keeps it, as do floors not yet recycled.
  EXPECT_TRUE(Wears(second, 1));
  EXPECT_TRUE(Wears(first, 0));
  EXPECT_TRUE(Wears(Floor(0), 0));
}

TEST_F(TowerColorTest, TheIndexWrapsToTheFirstSchemeAtTheNextColouring) {
  game::RemoteConfig::GetInstance().Set("Skill_Popup_Start_Floor_Count", "1");
  // A multiplier of 1 holds the limit at 1, so each emptied floor moves the index by one.
  game::RemoteConfig::GetInstance().Set("Skill_Popup_Target_Count_Multiplier", "1");
  Build();
  const int count = static_cast<int>(schemes.size());
  // Emptying one floor fewer than there are schemes brings the index to the last valid one, with
  // no wrap so far.
  for (int i = 1; i < count; ++i) Empty(Floor(0));
  EXPECT_EQ(LevelPersistData::Instance().CurrentTowerColorIndex, count - 1);
  Empty(Floor(0));  // the index passes the last scheme and the refill wraps it
  EXPECT_EQ(LevelPersistData::Instance().CurrentTowerColorIndex, 0);
  // The recycled floor has become the top of the 40, so its colour shows that the wrapped index
  // was used for the refill.
  EXPECT_TRUE(Wears(Floor(39), 0));
}

// The saved value is what the player's data holds before the tower is built, and used is the index
// expected after it.
struct SavedIndexCase {
  const char* name;
  int saved;
  int used;
};
std::ostream& operator<<(std::ostream& out, const SavedIndexCase& c) { return out << c.name; }


class SavedIndexTest : public TowerColorTest, public ::testing::WithParamInterface<SavedIndexCase> {};

TEST_P(SavedIndexTest, ASavedIndexOutsideTheSchemesIsResetBeforeUse) {
  // Must be set before Build, which is where the index is checked and the floors get their first
  // colours.
  LevelPersistData::Instance().CurrentTowerColorIndex = GetParam().saved;
  Build();
  EXPECT_EQ(LevelPersistData::Instance().CurrentTowerColorIndex, GetParam().used);
  EXPECT_TRUE(Wears(Floor(0), GetParam().used));
}

// An index past the end and a negative one both fall back to 0. The valid 2 stays, which shows
// that Build does not simply reset the index each time.
INSTANTIATE_TEST_SUITE_P(Indices, SavedIndexTest,
                         ::testing::Values(SavedIndexCase{"InRange", 2, 2}, SavedIndexCase{"PastTheEnd", 99, 0},
                                           SavedIndexCase{"Negative", -3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
