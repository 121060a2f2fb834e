// Number abbreviation for the HUD, and the single-axis position setters.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Brevant.h"

namespace {

// One row of the table: the number, the format applied to values below 1000, and the expected
// text. From 1000 up the rows show one decimal whatever the format, so 1500000 with "F0" reads
// "1.5M".
struct AbbreviationCase {
  float number;
  const char* format;
  const char* text;
};

class AbbreviationTest : public ::testing::TestWithParam<AbbreviationCase> {};

TEST_P(AbbreviationTest, MatchesTheHudText) {
  const auto& c = GetParam();
  EXPECT_EQ(game::Brevant::AbbrevationUtility::AbbreviateNumber(c.number, c.format), c.text);
}

// The unit is chosen before rounding: 999.6 is below 1000, so it becomes "1000" and not "1.0K".
// The size without the sign picks the unit, so -2500 gives "-2.5K". Past the last unit the number
// just grows, as in "1000.0S", and 12.5 rounds half up to "13", not to the even 12.
INSTANTIATE_TEST_SUITE_P(Table, AbbreviationTest,
                         ::testing::Values(AbbreviationCase{999, "F0", "999"}, AbbreviationCase{999.6f, "F0", "1000"},
                                           AbbreviationCase{1000, "F0", "1.0K"},
                                           AbbreviationCase{1500000, "F0", "1.5M"},
                                           AbbreviationCase{-2500, "F0", "-2.5K"},
                                           AbbreviationCase{1e21f, "F0", "1000.0S"},
                                           AbbreviationCase{2.5f, "F1", "2.5"}, AbbreviationCase{0, "F0", "0"},
                                           AbbreviationCase{3e9f, "F1", "3.0B"},
                                           AbbreviationCase{12.5f, "F0", "13"}),
                         [](const ::testing::TestParamInfo<AbbreviationCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "1.0K"
                           // becomes "1_0K". The cast is needed because isalnum is undefined for a
                           // negative char.
                           for (char c : std::string(info.param.text)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return "Case" + std::to_string(info.index) + "_" + name;
                         });

TEST(BrevantTest, SetYPosChangesOnlyTheChosenAxisInTheChosenSpace) {
  engine::Engine engine;
  engine.scenes().SetBuild({{"S", nullptr}});
  engine.scenes().LoadScene(0);
  engine.Frame(1.0 / 60);
  auto& parent = engine.scenes().GetActiveScene().CreateObject("parent");
  parent.transform().SetLocalPosition({1, 2, 3});
  // The quarter turn and the offset make local and world positions differ, so a setter that mixed
  // the spaces would be caught.
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  auto& child = parent.CreateChild("child");
  child.transform().SetLocalPosition({1, 1, 1});

  // World y is 3 here, the parent's 2 plus the child's 1, since a turn about y leaves heights
  // alone.
  const glm::vec3 before = child.transform().position();
  game::Brevant::SetY_Pos(child.transform(), 10, engine::Space::World);
  const glm::vec3 after = child.transform().position();
  EXPECT_NEAR(after.y, 10, 1e-5);
  EXPECT_NEAR(after.x, before.x, 1e-5);
  EXPECT_NEAR(after.z, before.z, 1e-5);

  child.transform().SetLocalPosition({1, 1, 1});
  game::Brevant::SetY_Pos(child.transform(), 5, engine::Space::Self);
  EXPECT_EQ(child.transform().localPosition(), glm::vec3(1, 5, 1));
}

}  // namespace
