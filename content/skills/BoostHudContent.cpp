/*
 * Builds the boost HUD's object tree under a canvas. Each builder makes one part and stores
 * handles to its live pieces in a shared References struct, which the manager component receives
 * at the end. The timer chips themselves are not created here: the column only gets a layout, and
 * the manager gets the chip prefab along with it. RopeReader stands apart from the build and looks
 * the manager up through a shared slot each time it is called.
 */
#include "content/skills/BoostHudContent.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/InGameUIManager.h"

namespace content {
namespace {

constexpr glm::vec2 kTop{0.5f, 1.f};
constexpr glm::vec2 kTopRight{1.f, 1.f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Used by both the column and the chip template, so the two stay in step when the size changes.
constexpr float kChipWidth = 128.f, kChipHeight = 44.f;
constexpr engine::Color kSkillViolet{0.55f, 0.3f, 1.f, 1.f};

// Marks a part as one of the in-game UI's panels; the income panel and the notice get the tag, the
// skill bar and the chip column do not.
void Tag(engine::GameObject& panel) { panel.SetTag(game::InGameUIManager::kPanelTag); }

// Pops in, holds, then fades away: the notice hides itself when this ends.
engine::UiAnimationClip NotReadyClip() {
  engine::UiAnimationClip clip;
  // The name must stay the manager's own constant, since that is what identifies this state.
  clip.name = game::BoostUiManager::kNotReadyState;
  // The full pose keeps its defaults, which makes it the resting look that the other two poses
  // depart from.
  engine::UiPose small, full, gone;
  small.scale = glm::vec2(0.6f);
  small.alpha = 0.f;
  gone.alpha = 0.f;
  gone.offset = {0.f, 24.f};
  // It grows from 0.6 with a slight overshoot by 0.2 seconds, stands still until 1.6, then fades
  // while shifting 24 units until 2.0. The repeated full key is what creates the hold; without it
  // the fade would begin at 0.2.
  clip.keys = {{0.f, small}, {0.2f, full, engine::Ease::OutBack}, {1.6f, full}, {2.f, gone, engine::Ease::InQuad}};
  return clip;
}

void BuildSkillBar(engine::GameObject& root, game::BoostUiManager::References& refs) {
  engine::Image& frame = HudWidgets::Panel(root, "skill_bar", engine::Sprite::Pill("skill_bar", HudStyle::kPill), kTop,
                                           {0.f, -128.f}, {160.f, 34.f}, false);
  frame.sprite.borderColor = HudStyle::kWhite;
  frame.sprite.borderWidth = 2.f;
  engine::GameObject& f = frame.gameObject();
  // The inset of 4 units keeps the fill inside the frame's border of 2.
  engine::Image& fill = engine::RectTransform::Create(f, "skill_bar_fill")
                            .Stretch({4.f, 4.f}, {-4.f, -4.f})
                            .gameObject()
                            .AddComponent<engine::Image>(engine::Sprite::Pill("skill_bar_fill", kSkillViolet));
  // A filled image shows a share of its sprite instead of being resized, so progress needs only
  // SetFillAmount. It starts empty, matching the "0 / 0" label.
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.raycastTarget = false;
  fill.SetFillAmount(0.f);
  refs.brickFillBar = fill.RefTo(&fill);
  engine::Text& label = HudWidgets::Label(f, "skill_counter", "0 / 0", 18.f, {10.f, 3.f}, {-10.f, -3.f});
  refs.brickCountText = label.RefTo(&label);
}

void BuildIncomePanel(engine::GameObject& root, game::BoostUiManager::References& refs) {
  engine::Image& panel =
      HudWidgets::Panel(root, "income_boost_panel", engine::Sprite::Pill("income_boost_panel", HudStyle::kIncomeGreen),
                        kTop, {0.f, -170.f}, {220.f, 44.f}, false);
  panel.sprite.borderColor = HudStyle::kWhite;
  panel.sprite.borderWidth = 2.f;
  engine::GameObject& p = panel.gameObject();
  Tag(p);
  // The two labels share the panel's width of 220: the title ends at 220 - 92 = 128, exactly where
  // the time begins. Move both insets together or the texts overlap.
  engine::Text& title = HudWidgets::Label(p, "income_boost_title", "2X INCOME", 20.f, {14.f, 4.f}, {-92.f, -4.f});
  title.alignment = engine::TextAnchor::MiddleLeft;
  engine::Text& time = HudWidgets::Label(p, "income_boost_time", "00:00", 22.f, {128.f, 4.f}, {-14.f, -4.f});
  time.alignment = engine::TextAnchor::MiddleRight;
  refs.incomeUI = p.ref();
  refs.incomeDuration = time.RefTo(&time);
  // Starts hidden; the handles taken above still give the manager access to it.
  p.SetActive(false);
}

void BuildChipColumn(engine::GameObject& root, game::BoostUiManager::References& refs) {
  // The height is 5 * (44 + 8) = 260, room for five chips with their gaps. The 8 here is the
  // layout's spacing below, so change both together.
  engine::RectTransform& column =
      HudWidgets::Box(root, "skill_chips", kTopRight, {-12.f, -316.f}, {kChipWidth, 5 * (kChipHeight + 8.f)});
  auto& layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 8.f;
  layout.childAlignment = engine::TextAnchor::UpperRight;
  refs.durationHolder = column.gameObject().ref();
  refs.skillDurationObj = BoostHudContent::ChipTemplate();
}

void BuildNotice(engine::GameObject& root, game::BoostUiManager::References& refs) {
  engine::Image& notice = HudWidgets::Panel(root, "ad_not_ready", engine::Sprite::Pill("ad_not_ready", HudStyle::kNavy),
                                            kCentre, {0.f, 120.f}, {380.f, 84.f}, false);
  notice.sprite.borderColor = HudStyle::kGold;
  notice.sprite.borderWidth = 3.f;
  engine::GameObject& n = notice.gameObject();
  Tag(n);
  engine::Text& text =
      HudWidgets::Label(n, "ad_not_ready_text", "NO VIDEO READY\nTRY AGAIN SOON", 24.f, {16.f, 8.f}, {-16.f, -8.f});
  text.color = HudStyle::kGold;
  n.AddComponent<engine::UiAnimator>().AddState(NotReadyClip());
  refs.adIsNotReady = n.ref();
}

}  // namespace

// One shared prefab, made on first use; every caller gets the same pointer.
std::shared_ptr<const engine::Prefab> BoostHudContent::ChipTemplate() {
  static const auto chip = std::make_shared<const engine::Prefab>(engine::Prefab{
      "SkillChip", [](engine::GameObject& root) {
        root.SetName("skill_chip");
        root.AddComponent<engine::RectTransform>().sizeDelta = {kChipWidth, kChipHeight};
        // Neither the chip nor its icon takes taps, so they do not block what lies beneath.
        root.AddComponent<engine::Image>(engine::Sprite::Pill("skill_chip", HudStyle::kPill)).raycastTarget = false;
        // The icon image comes second in the chip, its glyph first among the labels, the timer last.
        engine::Image& icon = HudWidgets::Panel(root, "skill_chip_icon", engine::Sprite::Circle("skill_chip_icon", HudStyle::kWhite),
                                                {0.f, 0.5f}, {4.f, 0.f}, {kChipHeight - 6.f, kChipHeight - 6.f}, false);
        HudWidgets::Label(icon.gameObject(), "skill_chip_glyph", "", 16.f, {3.f, 3.f}, {-3.f, -3.f});
        // The icon covers 4 to 42 from the left edge, and the timer starts at 46 to stay clear of
        // it.
        engine::Text& time = HudWidgets::Label(root, "skill_chip_time", "00:00", 22.f, {kChipHeight + 2.f, 4.f}, {-10.f, -4.f});
        time.color = HudStyle::kWhite;
      }});
  return chip;
}

// The manager is added last because it takes the references by move; a handle stored after that
// point would never reach it.
game::BoostUiManager& BoostHudContent::Build(engine::GameObject& canvas) {
  engine::GameObject& root = engine::RectTransform::Create(canvas, "boost_hud").Stretch().gameObject();
  game::BoostUiManager::References refs;
  BuildSkillBar(root, refs);
  BuildIncomePanel(root, refs);
  BuildChipColumn(root, refs);
  BuildNotice(root, refs);
  return root.AddComponent<game::BoostUiManager>(std::move(refs));
}

// The slot may still be empty when this is called, since the lambda shares ownership of it and
// looks inside only when it runs. It returns no value for a null slot or while no manager is
// there, and otherwise the current count and limit, never a stored copy.
game::RopeController::BoostUiSource BoostHudContent::RopeReader(Slot slot) {
  return [slot]() -> std::optional<game::RopeController::SkillCounter> {
    const game::BoostUiManager* hud = slot ? slot->Get() : nullptr;
    if (!hud) return std::nullopt;
    return game::RopeController::SkillCounter{hud->BrickDestroyCounter, hud->TargetColorChangeLimit};
  };
}

}  // namespace content
