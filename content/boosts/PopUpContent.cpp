/*
 * Builds the two offer pop-ups in code and hands them to one controller. A stretched root holds
 * the dark backdrop and one holder per pop-up, each holder carrying a card with its title, claim
 * and decline buttons. The build functions gather references into a shared References struct,
 * which is moved into the controller once both are done. Backdrop and holders start inactive,
 * while the root with the controller stays active.
 */
#include "content/boosts/PopUpContent.h"

#include <string>

#include "content/boosts/OfferLinks.h"
#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelSlot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/PopUpController.h"
#include "game/ui/InGameUIManager.h"

namespace content {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.f};
constexpr glm::vec2 kBottom{0.5f, 0.f};
constexpr float kCardWidth = 420.f, kCardHeight = 470.f;

// Changes the label in place and returns it: flat ink without outline or shadow, as suits text on
// the pale card.
engine::Text& Ink(engine::Text& label) {
  label.color = HudStyle::kInk;
  label.outlineWidth = 0.f;
  label.shadow = false;
  return label;
}

// A white card with a coloured ribbon title; tagged so it is listed among the open panels.
engine::GameObject& Card(engine::GameObject& root, const std::string& name, const std::string& title, engine::Color color) {
  // The stretched holder, not the card, carries the panel tag and the inactive state, so ribbon,
  // text and buttons appear and vanish with it. The function returns the card for callers to fill,
  // and they reach the holder as the card's parent. Anything put between the two would break that
  // step.
  engine::RectTransform& holder = engine::RectTransform::Create(root, name).Stretch();
  engine::GameObject& h = holder.gameObject();
  h.SetTag(game::InGameUIManager::kPanelTag);
  engine::Image& card = HudWidgets::Panel(h, name + "_card", engine::Sprite::Button(name + "_card", HudStyle::kCard, 28.f), kCentre,
                                          {0.f, 10.f}, {kCardWidth, kCardHeight});
  // At 420 - 40 = 380 wide, the ribbon leaves 20 of the card free on either side.
  engine::Image& ribbon = HudWidgets::Panel(card.gameObject(), name + "_ribbon", engine::Sprite::Button(name + "_ribbon", color, 22.f),
                                            kTop, {0.f, 34.f}, {kCardWidth - 40.f, 68.f}, false);
  HudWidgets::Label(ribbon.gameObject(), name + "_title", title, 32.f, {10.f, 8.f}, {-10.f, -8.f});
  h.SetActive(false);
  return card.gameObject();
}

engine::Button& Claim(engine::GameObject& card, const std::string& name) {
  engine::Button& claim = HudWidgets::PushButton(card, name, engine::Sprite::Button(name, HudStyle::kIncomeGreen, 24.f), kBottom,
                                                 {0.f, 34.f}, {250.f, 70.f});
  HudWidgets::Arrow(claim.gameObject(), name + "_arrow", HudWidgets::Direction::Right, {-74.f, 0.f}, {22.f, 26.f},
                    HudStyle::kWhite);
  // The left inset of 50 against 14 on the right moves the word clear of the arrow, which sits 74
  // left of the button's centre.
  HudWidgets::Label(claim.gameObject(), name + "_label", "CLAIM", 30.f, {50.f, 8.f}, {-14.f, -8.f});
  return claim;
}

// Below the card, so a decline is never the first thing under the thumb.
engine::Button& NoThanks(engine::GameObject& card, const std::string& name) {
  engine::Button& no = HudWidgets::PushButton(card, name, engine::Sprite::Pill(name, HudStyle::kPill), kBottom,
                                              {0.f, -72.f}, {220.f, 50.f});
  HudWidgets::Label(no.gameObject(), name + "_label", "NO, THANKS", 22.f, {10.f, 6.f}, {-10.f, -6.f});
  return no;
}

void BuildAutoClick(engine::GameObject& root, game::PopUpController::References& refs) {
  engine::GameObject& card = Card(root, "autoclick_popup", "AUTO CLICKER", HudStyle::kMergeOrange);
  engine::Image& hand = HudWidgets::Panel(card, "popup_autoclick_hand", engine::Sprite::Circle("popup_autoclick_hand", HudStyle::kMergeOrange),
                                          kCentre, {0.f, 64.f}, {150.f, 150.f}, false);
  hand.sprite.borderColor = HudStyle::kGold;
  hand.sprite.borderWidth = 6.f;
  HudWidgets::Label(hand.gameObject(), "popup_autoclick_hand_label", "TAP\nTAP", 34.f);
  // The insets leave a strip 470 - 118 - 300 = 52 high, just enough for two lines at size 23; a
  // third line or a larger font needs new insets.
  Ink(HudWidgets::Label(card, "popup_autoclick_text", "Free taps on the tower,\nall by themselves!", 23.f, {20.f, 118.f},
                        {-20.f, -300.f}));
  engine::Button& claim = Claim(card, "popup_autoclick_claim");
  engine::Button& no = NoThanks(card, "popup_autoclick_no");
  // Refers to the holder that Card() switched off. Activating the card alone would show nothing
  // while its parent is inactive.
  refs.autoClickPopUpController = card.transform().parent()->gameObject().ref();
  refs.autoClickClaim = claim.RefTo(&claim);
  refs.autoClickNoThanks = no.RefTo(&no);
}

void BuildBonusTurret(engine::GameObject& root, game::PopUpController::References& refs) {
  engine::GameObject& card = Card(root, "bonus_turret_popup", "BONUS TURRET", HudStyle::kTurretBlue);
  engine::RectTransform& box = HudWidgets::Box(card, "popup_bonus_model", kCentre, {0.f, 70.f}, {220.f, 200.f});
  // The slot gets no model here; the controller receives it as turretHolder.
  auto& slot = box.gameObject().AddComponent<engine::ModelSlot>();
  slot.fill = 0.9f;
  engine::Text& income = HudWidgets::Label(card, "popup_bonus_income", "+15% INCOME", 34.f, {20.f, 118.f}, {-20.f, -300.f});
  income.color = HudStyle::kIncomeGreen;
  engine::Button& claim = Claim(card, "popup_bonus_claim");
  engine::Button& no = NoThanks(card, "popup_bonus_no");
  refs.bonusTurretPopUpController = card.transform().parent()->gameObject().ref();
  refs.turretHolder = slot.RefTo(&slot);
  // The label's text is only a starting value, as the controller holds a reference to it.
  refs.bonusTurretIncomePercentage = income.RefTo(&income);
  refs.bonusTurretClaim = claim.RefTo(&claim);
  refs.bonusTurretNoThanks = no.RefTo(&no);
}

}  // namespace

// The boost panel has to be built first, because its manager and that object's first child are
// read here.
engine::Ref<engine::GameObject> PopUpContent::Build(engine::GameObject& canvas, engine::Ref<engine::GameObject> incrementalsUi,
                                                    game::BoostManager& boosts) {
  engine::GameObject& root = engine::RectTransform::Create(canvas, "offer_popups").Stretch().gameObject();
  // Created before the cards, so it comes ahead of them among the root's children and lies behind
  // them when siblings draw in order.
  engine::GameObject& black = engine::RectTransform::Create(root, "popup_black_panel").Stretch().gameObject();
  black.AddComponent<engine::Image>(engine::Sprite{"popup_black_panel", HudStyle::kDim});  // stops taps on the game
  black.SetActive(false);

  game::PopUpController::References refs;
  refs.BlackPanel = black.ref();
  BuildAutoClick(root, refs);
  BuildBonusTurret(root, refs);
  refs.incrementalsUi = std::move(incrementalsUi);
  // Without a child the reference stays at its default, so the controller gets no boost panel to
  // work with.
  if (boosts.transform().childCount() > 0) refs.boostUi = boosts.transform().GetChild(0).gameObject().ref();
  refs.boostManager = boosts.RefTo(&boosts);

  game::PopUpController::Settings settings;
  settings.displayRewardedAd = &OfferLinks::ShowVideo;
  settings.logPopUp = &OfferLinks::LogPopUp;
  // Both structs are moved from here, so every reference and setting must be filled in above this
  // line. The controller sits on the root because the holders and the backdrop start inactive.
  root.AddComponent<game::PopUpController>(std::move(refs), std::move(settings));
  return black.ref();
}

}  // namespace content
