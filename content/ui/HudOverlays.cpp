/*
 * Builds three overlays on the HUD canvas: the pulsing idle hint, the leaderboard panel with its
 * dark backdrop, and the apology pop-up with its claim button. All three are left inactive, and
 * references to widgets the HUD needs are stored in refs. The two buttons that need listeners go
 * back to the caller in Buttons, so no click is bound here.
 */
#include "content/ui/HudOverlays.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "content/ui/PlayOnShow.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"

namespace content {
namespace {

constexpr const char* kBreathe = "Breathe";

// The scale goes from rest to 1.08 at 0.6 and back to rest at 1.2, so a hint 300 wide swells to
// 324. The first and last keys hold the same pose, which lets the loop restart without a jump.
engine::UiAnimationClip BreatheClip() {
  engine::UiAnimationClip clip;
  clip.name = kBreathe;
  engine::UiPose rest, big;
  big.scale = glm::vec2(1.08f);
  clip.keys = {{0.f, rest}, {0.6f, big, engine::Ease::InOutSine}, {1.2f, rest, engine::Ease::InOutSine}};
  clip.loop = true;
  return clip;
}

// Dark text for white cards.
engine::Text& Ink(engine::Text& label) {
  // Changes the given label in place and returns the same one, so a call can wrap the creation of
  // a label.
  label.color = HudStyle::kInk;
  label.outlineWidth = 0.f;
  label.shadow = false;
  return label;
}

}  // namespace

HudOverlays::Buttons HudOverlays::Build(engine::GameObject& canvas, game::InGameUIManager::References& refs) {
  // The hint is created first, so the leaderboard and the apology are drawn over it.
  BuildIdleHint(canvas, refs);

  // The leaderboard panel's backdrop: a dark cover that closes the panel when tapped.
  engine::RectTransform& leaderboard = engine::RectTransform::Create(canvas, "leaderboard_panel").Stretch();
  leaderboard.gameObject().SetTag(game::InGameUIManager::kPanelTag);
  // The cover is the panel's first child, so contents added to the panel later lie in front of it
  // and are not dimmed.
  engine::Image& cover = engine::RectTransform::Create(leaderboard.gameObject(), "leaderboard_black_panel")
                             .Stretch()
                             .gameObject()
                             .AddComponent<engine::Image>(engine::Sprite{"leaderboard_black_panel", HudStyle::kDim});
  Buttons buttons;
  buttons.leaderboardBackdrop = &cover.gameObject().AddComponent<engine::Button>();
  // A scale of 1 keeps the cover at full size while pressed; a smaller one would bare the edges of
  // the screen during the tap.
  buttons.leaderboardBackdrop->pressedScale = 1.f;
  refs.leaderBoardBlackPanelButton = buttons.leaderboardBackdrop->RefTo(buttons.leaderboardBackdrop);
  leaderboard.gameObject().SetActive(false);

  buttons.apologyClaim = &BuildApology(canvas, refs);
  return buttons;
}

void HudOverlays::BuildIdleHint(engine::GameObject& canvas, game::InGameUIManager::References& refs) {
  engine::Image& hint = HudWidgets::Panel(canvas, "tap_to_speed", engine::Sprite::Pill("tap_to_speed", HudStyle::kPill),
                                          {0.5f, 0.5f}, {0.f, -40.f}, {300.f, 62.f}, false);
  hint.sprite.borderColor = HudStyle::kGold;
  hint.sprite.borderWidth = 3.f;
  engine::GameObject& object = hint.gameObject();
  object.SetTag(game::InGameUIManager::kPanelTag);
  // The animator gets its clip before PlayOnShow is added, and both use kBreathe, so the name
  // asked for is the name of the clip.
  object.AddComponent<engine::UiAnimator>().AddState(BreatheClip());
  object.AddComponent<PlayOnShow>(kBreathe);
  engine::Text& text = HudWidgets::Label(object, "idle_hint", "TAP TO SPEED UP!", 28.f, {14.f, 8.f}, {-14.f, -8.f});
  text.color = HudStyle::kGold;
  // The hint is hidden after its parts are in place, and the reference stored in refs is how the
  // HUD reaches it to show it.
  object.SetActive(false);
  refs.tapToSpeed = object.ref();
}

// Returns the claim button without a listener, while the panel and the amount label reach the HUD
// through refs. Like the idle hint, the finished panel is left inactive.
engine::Button& HudOverlays::BuildApology(engine::GameObject& canvas, game::InGameUIManager::References& refs) {
  engine::RectTransform& root = engine::RectTransform::Create(canvas, "apology_panel").Stretch();
  root.gameObject().SetTag(game::InGameUIManager::kPanelTag);
  root.gameObject().AddComponent<engine::Image>(engine::Sprite{"apology_dim", HudStyle::kDim});  // blocks the game

  engine::Image& card =
      HudWidgets::Panel(root.gameObject(), "apology_card", engine::Sprite::Panel("apology_card", HudStyle::kCard),
                        {0.5f, 0.5f}, {0.f, 20.f}, {440.f, 380.f});
  engine::GameObject& c = card.gameObject();
  engine::Image& ribbon =
      HudWidgets::Panel(c, "apology_ribbon", engine::Sprite::Button("apology_ribbon", HudStyle::kFreePink, 24.f),
                        {0.5f, 1.f}, {0.f, 30.f}, {300.f, 74.f}, false);
  HudWidgets::Label(ribbon.gameObject(), "apology_title", "SORRY!", 44.f, {10.f, 10.f}, {-10.f, -8.f});
  Ink(HudWidgets::Label(c, "apology_message",
                        "We rebuilt the game for you.\nYour earlier progress is\nwaiting as money:", 26.f,
                        {24.f, 140.f}, {-24.f, -70.f}));
  HudWidgets::Coin(c, "apology_coin", {0.5f, 0.f}, {0.f, 124.f}, 46.f);

  engine::Button& claim =
      HudWidgets::PushButton(c, "apology_claim", engine::Sprite::Button("apology_claim", HudStyle::kIncomeGreen, 26.f),
                             {0.5f, 0.f}, {0.f, 28.f}, {300.f, 84.f});
  // "Claim $0" is just the starting text. The label is stored in refs so that the HUD can write
  // the real amount into it.
  engine::Text& amount =
      HudWidgets::Label(claim.gameObject(), "apology_text", "Claim $0", 34.f, {14.f, 14.f}, {-14.f, -10.f});
  refs.apologizeMoneyText = amount.RefTo(&amount);
  refs.apologizePanel = root.gameObject().ref();
  root.gameObject().SetActive(false);
  return claim;
}

}  // namespace content
