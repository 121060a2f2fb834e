/*
 * Builds the skill choice as a tree under the canvas: a backdrop, then a panel with the title, a
 * row of card slots and the refusal button. Each slot pairs a card with a claim button, and a
 * SkillButton on the card receives handles to all the pieces it may change. The controller goes on
 * the root last, with handles to the backdrop, the panel and the refusal button. Videos and pop-up
 * logging reach it as plain functions, so it needs no knowledge of the managers behind them.
 */
#include "content/skills/SkillPanelContent.h"

#include <string>

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boosts/SkillButton.h"
#include "game/boosts/SkillCanvasController.h"
#include "game/core/EventManager.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/OfferAdManager.h"
#include "game/ui/InGameUIManager.h"

namespace content {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.f};
constexpr glm::vec2 kBottom{0.5f, 0.f};
constexpr float kCardWidth = 164.f, kCardHeight = 300.f, kClaimHeight = 58.f, kSlotGap = 12.f;
// 300 + 12 + 58 = 370. The card hangs from the slot's top and the claim button stands on its
// bottom, so the gap of 12 comes from this sum alone.
constexpr float kSlotHeight = kCardHeight + kSlotGap + kClaimHeight;

// Dark text without outline or shadow, for labels that lie directly on the card. It returns the
// same label, so it can wrap the call that creates one.
engine::Text& Ink(engine::Text& label) {
  label.color = HudStyle::kInk;
  label.outlineWidth = 0.f;
  label.shadow = false;
  return label;
}

// Object names carry the card's index to stay distinct within the row, while sprite names leave it
// out because the cards look alike. The texts start empty.
void BuildCard(engine::GameObject& row, int i) {
  const std::string k = std::to_string(i);
  engine::RectTransform& slot = engine::RectTransform::Create(row, "skill_slot_" + k);
  slot.sizeDelta = {kCardWidth, kSlotHeight};
  engine::GameObject& s = slot.gameObject();

  engine::Button& card = HudWidgets::PushButton(s, "skill_card_" + k, engine::Sprite::Button("skill_card", HudStyle::kCard, 24.f),
                                                kTop, {0.f, 0.f}, {kCardWidth, kCardHeight});
  card.pressedScale = 0.96f;
  engine::GameObject& c = card.gameObject();
  game::SkillButton::References refs;

  engine::Image& icon = HudWidgets::Panel(c, "skill_icon_" + k, engine::Sprite::Circle("skill_icon", HudStyle::kTurretBlue),
                                          kTop, {0.f, -18.f}, {92.f, 92.f}, false);
  engine::Text& glyph = HudWidgets::Label(icon.gameObject(), "skill_glyph_" + k, "", 36.f, {8.f, 10.f}, {-8.f, -10.f});
  refs.skillIcon = icon.RefTo(&icon);
  refs.skillIconGlyph = glyph.RefTo(&glyph);

  // Label insets count from the card's edges. Measured down from the top of the 300 high card, the
  // icon takes 18 to 110, the name 118 to 146, the description 152 to 238 and the power pill 248
  // to 286. Growing one band means moving its neighbours.
  engine::Text& name = Ink(HudWidgets::Label(c, "skill_name_" + k, "", 24.f, {8.f, 154.f}, {-8.f, -118.f}));
  refs.skillNameText = name.RefTo(&name);
  engine::Text& description =
      Ink(HudWidgets::Label(c, "skill_description_" + k, "", 19.f, {10.f, 62.f}, {-10.f, -152.f}));
  description.color = {0.32f, 0.32f, 0.48f, 1.f};
  // Aligned to the top, so a short description stays close under the name instead of floating in
  // the middle of its band.
  description.alignment = engine::TextAnchor::UpperCenter;
  refs.skillDescriptionText = description.RefTo(&description);

  engine::Image& powerPill = HudWidgets::Panel(c, "skill_power_pill_" + k, engine::Sprite::Pill("skill_power_pill", HudStyle::kInset),
                                               kBottom, {0.f, 14.f}, {kCardWidth - 28.f, 38.f}, false);
  engine::Text& power = HudWidgets::Label(powerPill.gameObject(), "skill_power_" + k, "", 20.f, {8.f, 4.f}, {-8.f, -4.f});
  power.color = HudStyle::kNavy;
  power.outlineWidth = 0.f;
  power.shadow = false;
  refs.skillPowerText = power.RefTo(&power);
  // The pill is handed over apart from its text because some skills have an empty power text, and
  // clearing the text alone would leave a bare pill.
  refs.skillPowerBadge = powerPill.gameObject().ref();

  // The offset is positive on both axes, so the badge sticks out over the card's top right corner.
  engine::Image& badge = HudWidgets::Panel(c, "skill_new_" + k, engine::Sprite::Pill("skill_new", HudStyle::kFreePink),
                                           {1.f, 1.f}, {2.f, 12.f}, {70.f, 32.f}, false);
  HudWidgets::Label(badge.gameObject(), "skill_new_label_" + k, "NEW", 20.f, {6.f, 3.f}, {-6.f, -3.f});
  badge.gameObject().SetActive(false);
  refs.newObj = badge.gameObject().ref();

  // A child of the slot and not of the card, so the card's press scale does not move it, yet it
  // goes along when the whole slot changes size.
  engine::Button& claim = HudWidgets::PushButton(s, "skill_claim_" + k, engine::Sprite::Button("skill_claim", HudStyle::kIncomeGreen, 22.f),
                                                 kBottom, {0.f, 0.f}, {kCardWidth - 8.f, kClaimHeight});
  engine::GameObject& cl = claim.gameObject();
  engine::Image& play = HudWidgets::Panel(cl, "skill_claim_play_" + k, engine::Sprite::Circle("skill_claim_play", HudStyle::kWhite),
                                          {0.f, 0.5f}, {10.f, 0.f}, {34.f, 34.f}, false);
  HudWidgets::Arrow(play.gameObject(), "skill_claim_arrow_" + k, HudWidgets::Direction::Right, {2.f, 0.f}, {14.f, 16.f},
                    HudStyle::kIncomeGreen);
  // The left inset of 48 clears the play icon, which ends at 44.
  HudWidgets::Label(cl, "skill_claim_label_" + k, "CLAIM", 24.f, {48.f, 8.f}, {-10.f, -8.f});
  // Hidden at first; the reference below lets the card's component bring it up.
  cl.SetActive(false);
  refs.claimButton = claim.RefTo(&claim);

  // Added once every reference is filled, because the struct is moved into the component.
  c.AddComponent<game::SkillButton>(std::move(refs));
}

// The claim of a second skill: a rewarded video when the process has an ad manager.
void ShowVideo(const std::string& logId, std::function<void(bool)> callback) {
  // With a manager present the callback is passed on, and the ad code reports the result through
  // it.
  if (game::AdManager* ads = game::AdManager::Registered()) {
    ads->DisplayRewardedAd(logId, std::move(callback), game::RewardedTypes::Offer);
    return;
  }
  // Without a manager the not-ready event goes out first, then the callback gets false before this
  // function returns, so a caller must be ready for an answer during its own call.
  game::EventManager::OnAdIsNotReady.Raise();
  callback(false);
}

}  // namespace

void SkillPanelContent::Build(engine::GameObject& canvas, std::vector<engine::Ref<engine::GameObject>> hiddenWhileOpen) {
  engine::GameObject& root = engine::RectTransform::Create(canvas, "skill_canvas").Stretch().gameObject();

  // Created before the panel, so it comes first among the root's children and the cards come after
  // it.
  engine::GameObject& black = engine::RectTransform::Create(root, "skill_black_panel").Stretch().gameObject();
  black.AddComponent<engine::Image>(engine::Sprite{"skill_black_panel", HudStyle::kDim});  // stops taps on the game

  engine::GameObject& panel = engine::RectTransform::Create(root, "skill_panel").Stretch().gameObject();
  // Only the panel is tagged, not the root or the backdrop.
  panel.SetTag(game::InGameUIManager::kPanelTag);

  engine::Image& ribbon = HudWidgets::Panel(panel, "skill_ribbon", engine::Sprite::Button("skill_ribbon", HudStyle::kRoutePurple, 24.f),
                                            kCentre, {0.f, 276.f}, {340.f, 72.f}, false);
  HudWidgets::Label(ribbon.gameObject(), "skill_title", "PICK A SKILL", 38.f, {12.f, 10.f}, {-12.f, -8.f});

  // 3 * 164 + 2 * 10 = 512 wide. The 3 and the 10 are written out here, so a change to kCards or
  // to the layout's spacing needs the same change in this sum.
  engine::RectTransform& row = HudWidgets::Box(panel, "skill_cards", kCentre, {0.f, 10.f}, {3 * kCardWidth + 2 * 10.f, kSlotHeight});
  auto& layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 10.f;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  for (int i = 0; i < kCards; ++i) BuildCard(row.gameObject(), i);

  engine::Button& noThanks = HudWidgets::PushButton(panel, "skill_no_thanks", engine::Sprite::Pill("skill_no_thanks", HudStyle::kPill),
                                                    kCentre, {0.f, -272.f}, {240.f, 56.f});
  HudWidgets::Label(noThanks.gameObject(), "skill_no_thanks_label", "NO, THANKS", 24.f, {12.f, 8.f}, {-12.f, -8.f});

  game::SkillCanvasController::Settings settings;
  settings.blackPanel = black.ref();
  settings.triplePanel = panel.ref();
  settings.noThanksButton = noThanks.RefTo(&noThanks);
  // The list was taken by value, so it can be moved on without touching the caller's own copy.
  settings.hiddenWhileOpen = std::move(hiddenWhileOpen);
  settings.displayRewardedAd = &ShowVideo;
  settings.logPopUp = &game::OfferAdManager::LogPopUpEvent;
  // Placed on the root, above both objects it refers to, so switching either of them off does not
  // switch off the controller.
  root.AddComponent<game::SkillCanvasController>(std::move(settings));
}

}  // namespace content
