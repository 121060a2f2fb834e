// The skill panel and the skill bar on the reference phone and on a tall one: every card,
// claim and the no-thanks button on the screen and clear of each other, the bar clear of the
// HUD's top controls, and the picture showing white cards and green claims (drawing is skipped
// where EGL is missing). TI_HUD_PNG_DIR=folder keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/Input.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "game/boosts/SkillFixture.h"

namespace {

// Lays out the skill panel and bar at two screen sizes and checks the rectangles, then the colours
// of a rendered picture. SetUp sets the size before the map is launched, and the helpers find
// objects by name and compare their world rectangles in screen pixels. The panel is looked at in
// two states: three cards as dealt, and the two left after the free pick, with their claims and
// the no-thanks button. The picture test needs a working offscreen renderer and is skipped without
// one.
class SkillPanelLayoutTest : public test::SkillFixture, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    size = GetParam();
    engine::Screen::SetSize(size.x, size.y);
  }
  void TearDown() override {
    // The scene is taken down first, while its own size still holds. The size is static, so it is
    // then put back for the tests that follow.
    SkillFixture::TearDown();
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  }
  // The panel after the free pick of the middle card: two cards with claims, and no thanks.
  void OpenAndPick() {
    LaunchSkills();
    ASSERT_TRUE(OpenPanel());
    // Picking the middle card leaves the outer two, so the row has a gap to close.
    ASSERT_TRUE(TapButton("skill_card_1"));
    ASSERT_TRUE(RunUntil([] { return engine::UiRegistry::FindButton("skill_no_thanks") != nullptr; }, 1.5));
    session->Frames(2);  // the row closes up
  }
  // Finds the first object of that name that is active along with its parents. A missing one is
  // recorded as a failure without stopping the test, and the empty rectangle returned only lets
  // the remaining checks go on.
  static engine::ScreenRect RectOf(const std::string& name) {
    for (engine::RectTransform* r : Rects())
      if (r->gameObject().name() == name && r->gameObject().activeInHierarchy()) return r->worldRect();
    ADD_FAILURE() << name << " is not shown";
    return {};
  }
  static std::vector<engine::RectTransform*> Rects() {
    std::vector<engine::RectTransform*> all;
    engine::SceneManager::Get().FindObjectsOfType(all);
    return all;
  }
  // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x
  // 100 and one starting at x 100 are clear of each other.
  static bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  void ExpectOnScreen(const std::string& name) {
    const engine::ScreenRect r = RectOf(name);
    EXPECT_GE(r.x, 0.f) << name;
    EXPECT_GE(r.y, 0.f) << name;
    EXPECT_LE(r.x + r.width, float(size.x)) << name;
    EXPECT_LE(r.y + r.height, float(size.y)) << name;
  }

  glm::ivec2 size;
};

TEST_P(SkillPanelLayoutTest, CardsClaimsAndNoThanksAreOnTheScreenAndClearOfEachOther) {
  LaunchSkills();
  ASSERT_TRUE(OpenPanel());
  const std::vector<std::string> dealt = {"skill_ribbon", "skill_card_0", "skill_card_1", "skill_card_2", "skill_new_0",
                                          "skill_new_2"};
  for (const auto& name : dealt) ExpectOnScreen(name);
  for (const char* a : {"skill_card_0", "skill_card_1", "skill_card_2"})
    EXPECT_FALSE(Overlap(RectOf("skill_ribbon"), RectOf(a))) << a;
  EXPECT_FALSE(Overlap(RectOf("skill_card_0"), RectOf("skill_card_1")));
  EXPECT_FALSE(Overlap(RectOf("skill_card_1"), RectOf("skill_card_2")));

  ASSERT_TRUE(TapButton("skill_card_1"));
  ASSERT_TRUE(RunUntil([] { return engine::UiRegistry::FindButton("skill_no_thanks") != nullptr; }, 1.5));
  session->Frames(2);
  const std::vector<std::string> picked = {"skill_card_0", "skill_card_2", "skill_claim_0", "skill_claim_2",
                                           "skill_no_thanks"};
  for (const auto& name : picked) ExpectOnScreen(name);
  // Starting j after i compares each pair once, ten pairs for the five names, and never an item
  // with itself.
  for (size_t i = 0; i < picked.size(); ++i)
    for (size_t j = i + 1; j < picked.size(); ++j)
      EXPECT_FALSE(Overlap(RectOf(picked[i]), RectOf(picked[j]))) << picked[i] << " and " << picked[j];
  // The two cards left close up about the middle.
  const float middle = (RectOf("skill_card_0").center().x + RectOf("skill_card_2").center().x) * 0.5f;
  // On the 540 wide screen the middle between the two cards must lie within 2 pixels of 270, on
  // the 1080 wide one of 540.
  EXPECT_NEAR(middle, size.x * 0.5f, 2.f);
}

TEST_P(SkillPanelLayoutTest, TheSkillBarKeepsClearOfTheTopControls) {
  LaunchSkills();
  ExpectOnScreen("skill_bar");
  for (const char* other : {"money_pill", "level_box", "vibration_row", "income_row_current", "privacy"})
    EXPECT_FALSE(Overlap(RectOf("skill_bar"), RectOf(other))) << other;
}

TEST_P(SkillPanelLayoutTest, ThePictureShowsTheCards) {
  OpenAndPick();
  engine::OffscreenRenderer offscreen(size.x, size.y);
  // Skipped before the current renderer is changed, so there is nothing to put back on this way
  // out.
  if (!offscreen.valid()) GTEST_SKIP() << "no EGL / GLES 3 here";
  engine::Renderer* previous = engine::Renderer::Current();
  // From here to the restore at the end there are EXPECTs and no ASSERTs: an early return would
  // leave the current renderer pointing at a local that is gone.
  engine::Renderer::SetCurrent(&offscreen.renderer());
  offscreen.Render();
  const auto pixels = offscreen.ReadPixels();
  const auto at = [&](glm::vec2 p) {
    // Four bytes a pixel, row after row: at width 540 the point (10, 2) starts at byte (2 * 540 +
    // 10) * 4 = 4360.
    const size_t i = (size_t(p.y) * size.x + size_t(p.x)) * 4;
    return glm::ivec3(pixels[i], pixels[i + 1], pixels[i + 2]);
  };
  // Offsets are given for a 540 wide screen; at 1080 the scale is 2, and the 8 units in from an
  // edge become 16 pixels.
  const float s = size.x / 540.f;
  const engine::ScreenRect card = RectOf("skill_card_0");
  const glm::ivec3 face = at({card.x + 8.f * s, card.center().y});
  // The three channels add up to 765 at most, so 560 asks for a light colour without demanding
  // pure white.
  EXPECT_GT(face.r + face.g + face.b, 560) << "the card is white";
  const engine::ScreenRect claim = RectOf("skill_claim_2");
  const glm::ivec3 green = at({claim.x + claim.width - 8.f * s, claim.center().y});
  EXPECT_GT(green.g, green.r + 60) << "the claim is green";

  // The size is part of the name, so the pictures of the two phones do not overwrite each other in
  // the same folder.
  const std::string file = "skills-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
  const char* keep = std::getenv("TI_HUD_PNG_DIR");
  EXPECT_TRUE(offscreen.Screenshot(std::filesystem::path(keep ? keep : ::testing::TempDir()) / file));
  engine::Renderer::SetCurrent(previous);
}

INSTANTIATE_TEST_SUITE_P(Phones, SkillPanelLayoutTest, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2340)),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are joined with a plain x.
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
