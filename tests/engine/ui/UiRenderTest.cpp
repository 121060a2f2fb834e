// A demo interface drawn offscreen through the real renderer at the reference size and on a
// tall phone (skipped where EGL is missing). TI_UI_PNG_DIR=folder keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../render/RenderScene.h"
#include "UiFixture.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/OverlayCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ModelSlot.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"

using namespace ui_test;

namespace {

// Draws a demo interface over a 3D scene into an offscreen picture and checks single pixels and
// the renderer's counters. SetUp fixes the screen size, builds the scene and the interface, steps
// until layouts settle, and only then makes the renderer. Each test calls Render before it reads
// anything. Sample points are found by object name through CentreOf and shifted by layout units
// times the screen's scale, so the same checks serve both sizes.
struct Pixel {
  int r, g, b;
};

// The pixel limits in the test lean on these values: kBlue is about 41, 143, 255 in bytes, which
// leaves room for blue above 200 and red more than 80 below it.
const Color kBlue{0.16f, 0.56f, 1.f, 1.f};
const Color kGreen{0.28f, 0.85f, 0.35f, 1.f};
const Color kOrange{1.f, 0.6f, 0.12f, 1.f};
const Color kPink{1.f, 0.35f, 0.55f, 1.f};
const Color kPanel{0.13f, 0.14f, 0.3f, 0.85f};

// The label fills its parent; callers that need a narrower band set offsets on the result.
Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size) {
  RectTransform& rt = RectTransform::Create(parent, name).Stretch();
  return rt.gameObject().AddComponent<Text>(text, size);
}

// A button with a two-line face: title and price.
Button& UpgradeButton(GameObject& row, const std::string& name, const std::string& title, const std::string& price,
                      Color color) {
  RectTransform& rt = RectTransform::Create(row, name);
  // Only the size is set here, since the row's layout group places the button.
  rt.sizeDelta = {118, 118};
  rt.gameObject().AddComponent<Image>(Sprite::Button(name, color, 26));
  Button& b = rt.gameObject().AddComponent<Button>();
  Text& t = Label(rt.gameObject(), "title", title, 24);
  // On the 118-unit face the title's band runs from 40 to 106 above the bottom, and the price's
  // from 14 to 68.
  t.rectTransform()->SetOffsets({0, 40}, {0, -12});
  Text& p = Label(rt.gameObject(), "price", price, 30);
  p.rectTransform()->SetOffsets({0, 14}, {0, -50});
  return b;
}

// Three meshes in all, a number that matters to the instance count in the last test. The barrel
// hangs from the head, so its offset adds to the head's: it sits at height 0.6, turned 90 degrees
// about x to lie along z.
Prefab TurretLikeModel() {
  return {"Model", [](GameObject& root) {
            MeshLibrary& lib = MeshLibrary::Get();
            GameObject& base = root.CreateChild("base");
            base.transform().SetLocalScale({1.2f, 0.5f, 1.2f});
            base.AddComponent<MeshRenderer>(lib.Cylinder(32), Material{"Base", {0.35f, 0.38f, 0.5f, 1}});
            GameObject& head = root.CreateChild("head");
            head.transform().SetLocalPosition({0, 0.55f, 0});
            head.AddComponent<MeshRenderer>(lib.BevelBox({0.8f, 0.6f, 0.8f}, 0.1f), Material{"Head", kPink});
            GameObject& barrel = head.CreateChild("barrel");
            barrel.transform().SetLocalPosition({0, 0.05f, -0.6f});
            barrel.transform().SetLocalEulerAngles({90, 0, 0});
            barrel.transform().SetLocalScale({0.22f, 0.7f, 0.22f});
            barrel.AddComponent<MeshRenderer>(lib.Cylinder(16), Material{"Barrel", {0.9f, 0.9f, 0.95f, 1}});
          }};
}

class UiRenderTest : public UiFixture, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    size = GetParam();
    // Set before the interface is built and stepped, so that the layout settles at this size.
    Screen::SetSize(size.x, size.y);
    render_test::BuildDemoScene(engine.scenes().GetActiveScene());
    BuildHud();
    Step(40);  // layouts, pop-ins and the model copy settle
    // Same size as the screen, so a widget's screen position is also its pixel in the picture.
    offscreen = std::make_unique<OffscreenRenderer>(size.x, size.y);
    // A skip in SetUp keeps the test body from running, so the tests use the renderer without
    // checking it again.
    if (!offscreen->valid()) GTEST_SKIP() << "no EGL / GLES 3 here";
  }

  // The names given here are what CentreOf searches for. Renaming "speed", "merge", "bar_fill",
  // "pie" or "model", or giving an earlier object the same name, moves the sample points.
  void BuildHud() {
    // Top bar: money pill and level label.
    GameObject& money = Widget("money", {0.5f, 1}, {0, -24}, {260, 74}).gameObject();
    money.AddComponent<Image>(Sprite::Pill("money", kPanel));
    money.AddComponent<UiAnimator>();
    Label(money, "money_text", "$12.5K", 46);
    GameObject& level = Widget("level", {0.5f, 1}, {0, -104}, {200, 44}).gameObject();
    Label(level, "level_text", "LEVEL 3", 32);
    toggle = &Widget("vibration", {1, 1}, {-20, -34}, {92, 48}).gameObject().AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(true);

    // Progress bar and a radial timer.
    GameObject& frame = Widget("bar_frame", {0.5f, 1}, {0, -160}, {360, 34}).gameObject();
    frame.AddComponent<Image>(Sprite::Pill("frame", {0.1f, 0.1f, 0.22f, 0.8f}));
    RectTransform& fillRt = RectTransform::Create(frame, "bar_fill").Stretch({5, 5}, {-5, -5});
    Image& fill = fillRt.gameObject().AddComponent<Image>(Sprite::Pill("fill", kGreen));
    fill.type = Image::Type::Filled;
    // The fill area is 350 units wide after the 5-unit inset, so 0.62 ends 217 units from its left
    // edge, 42 right of its centre.
    fill.SetFillAmount(0.62f);
    GameObject& timer = Widget("timer", {1, 1}, {-30, -220}, {84, 84}).gameObject();
    timer.AddComponent<Image>(Sprite::Circle("timer_back", {0.1f, 0.1f, 0.22f, 0.8f}));
    Image& pie = RectTransform::Create(timer, "pie").Stretch({8, 8}, {-8, -8}).gameObject().AddComponent<Image>(
        Sprite{"pie", kOrange, Sprite::kRound});
    pie.type = Image::Type::Filled;
    pie.fillMethod = Image::FillMethod::Radial360;
    pie.fillOrigin = Image::FillOrigin::Top;
    pie.SetFillAmount(0.7f);

    // A card with a model.
    GameObject& card = Widget("card", {0, 0.5f}, {24, 40}, {170, 210}).gameObject();
    card.AddComponent<Image>(Sprite::Panel("card", Colors::White));
    Label(card, "card_title", "LEVEL 2", 26).rectTransform()->SetOffsets({0, 150}, {0, -8});
    // The card has just one label at this point, so the search can only find the title.
    Text& title = *card.GetComponentInChildren<Text>();
    title.color = kBlue;
    // The slot ends 60 units below the card's top, at height 150, exactly where the title's band
    // begins.
    slot = &RectTransform::Create(card, "model").Stretch({10, 10}, {-10, -60}).gameObject().AddComponent<ModelSlot>();
    slot->Show(TurretLikeModel());
    slot->viewAngles = {-20, 35, 0};

    // The bottom row of upgrade buttons.
    GameObject& row = Widget("upgrades", {0.5f, 0}, {0, 30}, {520, 130}).gameObject();
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    // Four buttons of 118 and three gaps of 10 take 502 of the row's 520 units.
    layout.spacing = 10;
    layout.childAlignment = TextAnchor::MiddleCenter;
    UpgradeButton(row, "speed", "SPEED", "$150", kBlue);
    UpgradeButton(row, "power", "POWER", "$2.0M", kOrange);
    Button& merge = UpgradeButton(row, "merge", "MERGE", "$900", kGreen);
    merge.interactable = false;
    // The grey look is set by hand, apart from the interactable flag; the pixel test relies on it.
    merge.gameObject().GetComponent<Image>()->SetMaterial(UiMaterial::Grey);
    UpgradeButton(row, "income", "INCOME", "$45", kPink);
    // A shiny free offer above the row, gently pulsing.
    GameObject& free = Widget("free", {0.5f, 0}, {0, 180}, {200, 70}).gameObject();
    free.AddComponent<Image>(Sprite::Button("free", kGreen, Sprite::kRound)).SetMaterial(UiMaterial::Shiny);
    free.AddComponent<Button>();
    free.AddComponent<UiAnimator>().Play("Free Button");
    Label(free, "free_text", "FREE", 36);
  }

  // Four bytes per pixel, rows from the top, fractions cut off. At width 540 the point (270, 480)
  // reads from byte (480 * 540 + 270) * 4 = 1037880. The point must lie inside the picture.
  Pixel At(const std::vector<uint8_t>& rgba, glm::vec2 p) const {
    const size_t i = (size_t(p.y) * size.x + size_t(p.x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  glm::vec2 CentreOf(const char* name) {
    for (const auto& root : engine.scenes().GetActiveScene().roots())
      if (const Transform* t = FindDeep(root->transform(), name)) return t->gameObject().GetComponent<RectTransform>()->worldRect().center();
    // An unknown name fails the test but returns (0, 0), so later pixel reads still have a valid
    // point to work with.
    ADD_FAILURE() << name;
    return {};
  }
  // Depth first, a node before its children, so the first match in hierarchy order wins; null when
  // nothing matches.
  static const Transform* FindDeep(const Transform& t, const char* name) {
    if (t.gameObject().name() == name) return &t;
    for (int i = 0; i < t.childCount(); ++i)
      if (const Transform* f = FindDeep(t.GetChild(i), name)) return f;
    return nullptr;
  }

  glm::ivec2 size;
  Toggle* toggle = nullptr;
  ModelSlot* slot = nullptr;
  std::unique_ptr<OffscreenRenderer> offscreen;
};

TEST_P(UiRenderTest, TheDemoInterfaceDrawsOverTheScene) {
  offscreen->Render();
  const auto pixels = offscreen->ReadPixels();
  // Pixels per layout unit: 1 on the reference screen, 2 on the tall phone. Width alone sets it.
  const float s = size.x / 540.f;

  // A button face shows its colour above its darker lip; the greyed one is grey.
  const Pixel speed = At(pixels, CentreOf("speed") - glm::vec2(0, 30 * s));
  EXPECT_GT(speed.b, 200);
  EXPECT_LT(speed.r, speed.b - 80);
  const Pixel merge = At(pixels, CentreOf("merge") - glm::vec2(0, 30 * s));
  // Without the grey material, kGreen's red and green would differ by about 145 and fail this.
  EXPECT_LT(std::abs(merge.r - merge.g), 25);
  EXPECT_LT(std::abs(merge.g - merge.b), 25);
  // The bar is filled on its left and empty on its right.
  const glm::vec2 bar = CentreOf("bar_fill");
  // 120 units left of the centre is 55 into the 350-unit bar, about 16%; 150 to the right is 325,
  // about 93%. The fill ends at 62%, between them.
  const Pixel filled = At(pixels, bar - glm::vec2(120 * s, 0));
  const Pixel empty = At(pixels, bar + glm::vec2(150 * s, 0));
  EXPECT_GT(filled.g, 180);
  // The frame's 0.1 green at 0.8 opacity comes to about 71 even over pure white, so the scene
  // behind can't break the limit.
  EXPECT_LT(empty.g, 80);
  // The timer's pie is drawn clockwise from the top over 70% of the turn: the lower right is
  // orange, the upper left (past 70%) still shows the dark disc under it.
  const glm::vec2 pie = CentreOf("pie");
  // 70% of a turn is 252 degrees clockwise from the top. This point lies at 135 degrees, the next
  // at 315, and both are about 20 units out, within the pie's radius of 34.
  const Pixel done = At(pixels, pie + glm::vec2(14, 14) * s);
  const Pixel left = At(pixels, pie + glm::vec2(-14, -14) * s);
  EXPECT_GT(done.r, 200);
  EXPECT_GT(done.r, done.b + 100);
  EXPECT_LT(left.r, 90);
  // The model covers the card's middle with something other than the card's white.
  const Pixel model = At(pixels, CentreOf("model"));
  // One channel at 235 or less is enough to tell the model from the card's white.
  EXPECT_FALSE(model.r > 235 && model.g > 235 && model.b > 235);
  EXPECT_GE(offscreen->renderer().stats().drawCalls, 3);

  // The size is part of the name, so the two screens don't overwrite each other's picture.
  const std::string file = "ti_ui_demo_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
  const char* keep = std::getenv("TI_UI_PNG_DIR");
  const std::filesystem::path path = std::filesystem::path(keep ? keep : ::testing::TempDir()) / file;
  EXPECT_TRUE(offscreen->Screenshot(path));
}

TEST_P(UiRenderTest, AModelSlotsMeshesAreLeftOutOfThe3DPass) {
  offscreen->Render();
  const int withModel = offscreen->renderer().stats().instances;
  // If the slot's three meshes leaked into the 3D pass, this would be 8.
  EXPECT_EQ(withModel, 5) << "the scene's five meshes only";
  ASSERT_NE(slot->model(), nullptr);
  EXPECT_EQ(slot->model()->layer(), OverlayCanvas::kInterfaceLayer);
}

// The second screen doubles the scale and is also taller in layout units, 1170 against 960, so
// widgets anchored to the top, middle and bottom drift apart.
INSTANTIATE_TEST_SUITE_P(Screens, UiRenderTest, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 2340)),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, hence the plain "x" between the numbers.
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
