/*
 * Builds the boost panel, a column of four offer buttons at the canvas's top right, and the
 * manager that runs them. Each offer has its own builder, which makes a hidden button with its
 * decorations and records the widgets the game must change in that offer's part of
 * BoostManager::References. Build runs the four in turn, adds callbacks for offer times and
 * videos, and moves it all into the manager. The manager is created last because its constructor
 * takes the finished references.
 */
#include "content/boosts/BoostPanelContent.h"

#include <string>

#include "content/boosts/OfferLinks.h"
#include "content/fleet/TurretTemplates.h"
#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelSlot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/boosts/BoostManager.h"
#include "game/ui/InGameUIManager.h"

namespace content {
namespace {

using P = BoostPanelContent;
// Anchors are fractions of the parent, x to the right and y upwards: {0.5, 1} is the middle of the
// top edge.
constexpr glm::vec2 kTop{0.5f, 1.f};
constexpr glm::vec2 kTopRight{1.f, 1.f};
constexpr glm::vec2 kLeft{0.f, 0.5f};
constexpr glm::vec2 kRight{1.f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.f};
constexpr float kIcon = 46.f;

// The zero offset is only a starting value, since the column's vertical layout group places the
// button.
engine::Button& OfferButton(engine::GameObject& column, const std::string& name, engine::Color color) {
  engine::Button& button = HudWidgets::PushButton(column, name, engine::Sprite::Button(name, color, 18.f), kTop, {0.f, 0.f},
                                                  {P::kButtonWidth, P::kButtonHeight});
  button.gameObject().SetActive(false);  // each offer shows when it is announced
  return button;
}

// A thin bar along the button's foot; the returned fill's parent is the frame.
engine::Image& FootBar(engine::GameObject& button, const std::string& name, engine::Color color) {
  engine::Image& frame = HudWidgets::Panel(button, name, engine::Sprite::Pill(name, HudStyle::kInset), kBottom, {0.f, 5.f},
                                           {P::kButtonWidth - 20.f, 8.f}, false);
  engine::Image& fill = engine::RectTransform::Create(frame.gameObject(), name + "_fill")
                            .Stretch()
                            .gameObject()
                            .AddComponent<engine::Image>(engine::Sprite::Pill(name + "_fill", color));
  // The fill is stretched over the whole frame, and its fill amount decides how much of that width
  // is drawn.
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  // The fill stays out of hit tests, so a press on the bar is left to the button beneath.
  fill.raycastTarget = false;
  return fill;
}

// The text starts kIcon + 8 = 54 units from the button's left edge, which keeps it clear of the
// icon.
engine::Text& Caption(engine::GameObject& button, const std::string& name, const std::string& text, float size) {
  return HudWidgets::Label(button, name, text, size, {kIcon + 8.f, 10.f}, {-6.f, -6.f});
}

// The slot is returned empty: the special turret fills it at once, while the bonus turret passes
// it on to its offer.
engine::ModelSlot& Model(engine::GameObject& button, const std::string& name) {
  engine::RectTransform& box = HudWidgets::Box(button, name, kLeft, {4.f, 2.f}, glm::vec2(kIcon));
  auto& slot = box.gameObject().AddComponent<engine::ModelSlot>();
  slot.fill = 0.95f;
  return slot;
}

void BuildAutoClick(engine::GameObject& column, game::AutoClickOffer::References& refs) {
  engine::Button& button = OfferButton(column, "boost_autoclick", HudStyle::kMergeOrange);
  engine::GameObject& b = button.gameObject();
  engine::Image& hand = HudWidgets::Panel(b, "boost_autoclick_hand", engine::Sprite::Circle("boost_autoclick_hand", HudStyle::kWhite),
                                          kLeft, {6.f, 2.f}, glm::vec2(kIcon - 4.f), false);
  engine::Text& tap = HudWidgets::Label(hand.gameObject(), "boost_autoclick_hand_label", "TAP", 15.f);
  tap.color = HudStyle::kInk;
  tap.outlineWidth = 0.f;
  // The countdown takes the hand's place at the left: its right inset is the button width less 54,
  // so it spans x = 4 to 54 whatever the width. It starts hidden.
  engine::Text& time = HudWidgets::Label(b, "boost_autoclick_time", "00:00", 18.f, {4.f, 10.f}, {-(P::kButtonWidth - kIcon - 8.f), -6.f});
  time.gameObject().SetActive(false);
  Caption(b, "boost_autoclick_label", "AUTO\nCLICK", 17.f);
  engine::Image& fill = FootBar(b, "boost_autoclick_bar", HudStyle::kGold);
  // Switching off the frame hides the fill with it. The offer receives only the fill, so the bar
  // has to be shown again through the fill's parent.
  fill.transform().parent()->gameObject().SetActive(false);
  refs.autoClickButton = button.RefTo(&button);
  refs.autoClickHandHolder = hand.gameObject().ref();
  refs.autoClickerText = time.RefTo(&time);
  refs.autoClickFillBar = fill.RefTo(&fill);
}

void BuildIncome(engine::GameObject& column, game::IncomeOffer::References& refs) {
  engine::Button& button = OfferButton(column, "boost_income", HudStyle::kIncomeGreen);
  engine::GameObject& b = button.gameObject();
  engine::Image& badge = HudWidgets::Panel(b, "boost_income_badge", engine::Sprite::Circle("boost_income_badge", HudStyle::kGold),
                                           kLeft, {6.f, 2.f}, glm::vec2(kIcon - 4.f), false);
  HudWidgets::Label(badge.gameObject(), "boost_income_badge_label", "2X", 20.f);
  Caption(b, "boost_income_label", "INCOME", 17.f);
  // Unlike the auto click and special turret bars, this one is left active, so it appears together
  // with its button.
  engine::Image& fill = FootBar(b, "boost_income_bar", HudStyle::kWhite);
  refs.incomeButton = button.RefTo(&button);
  refs.incomeDisplayFillBar = fill.RefTo(&fill);
}

void BuildSpecialTurret(engine::GameObject& column, game::SpecialTurretOffer::References& refs) {
  engine::Button& button = OfferButton(column, "boost_special", HudStyle::kRoutePurple);
  engine::GameObject& b = button.gameObject();
  engine::ModelSlot& model = Model(b, "boost_special_model");
  // The model is chosen here once, which is why the offer is given the holder object below and not
  // the slot.
  model.Show(*TurretTemplates::SpecialDisplay());
  engine::Text& price = Caption(b, "boost_special_price", "$0", 19.f);
  engine::Image& fill = FootBar(b, "boost_special_bar", HudStyle::kGold);
  fill.transform().parent()->gameObject().SetActive(false);

  // The video twin stands just left of the button, over the sky.
  engine::Button& free = HudWidgets::PushButton(b, "boost_special_free", engine::Sprite::Pill("boost_special_free", HudStyle::kFreePink),
                                                kRight, {-P::kButtonWidth - 6.f, 0.f}, {88.f, 40.f});
  HudWidgets::Arrow(free.gameObject(), "boost_special_free_arrow", HudWidgets::Direction::Right, {-26.f, 0.f}, {14.f, 16.f},
                    HudStyle::kWhite);
  HudWidgets::Label(free.gameObject(), "boost_special_free_label", "FREE", 18.f, {26.f, 4.f}, {-6.f, -4.f});
  // As a child of the offer button it is visible only while both are active, and the column's
  // layout does not count it as a fifth row.
  free.gameObject().SetActive(false);

  refs.specialTurretButton = button.RefTo(&button);
  refs.freeSpecialTurretButton = free.RefTo(&free);
  refs.specialTurretText = price.RefTo(&price);
  refs.specialTurretFillBar = fill.RefTo(&fill);
  refs.specialTurretHolder = model.gameObject().ref();
}

void BuildBonusTurret(engine::GameObject& column, game::BonusTurretOffer::References& refs) {
  engine::Button& button = OfferButton(column, "boost_bonus", HudStyle::kTurretBlue);
  engine::GameObject& b = button.gameObject();
  engine::ModelSlot& model = Model(b, "boost_bonus_model");
  Caption(b, "boost_bonus_label", "BONUS\nTURRET", 16.f);
  // The badge is pushed 4 units right and 8 up from the button's top right corner, so it overhangs
  // the edge. It starts hidden.
  engine::Image& max = HudWidgets::Panel(b, "boost_bonus_max", engine::Sprite::Pill("boost_bonus_max", HudStyle::kMergeRed),
                                         kTopRight, {4.f, 8.f}, {52.f, 24.f}, false);
  HudWidgets::Label(max.gameObject(), "boost_bonus_max_label", "MAX", 16.f);
  max.gameObject().SetActive(false);
  refs.bonusTurretButton = button.RefTo(&button);
  // The slot itself is handed over, still empty, so the offer can put a model in it later.
  refs.turretHolder = model.RefTo(&model);
  refs.maxTurretObj = max.gameObject().ref();
}

}  // namespace

game::BoostManager& BoostPanelContent::Build(engine::GameObject& canvas) {
  // The manager goes on this root and not on the tagged column, so switching the column off leaves
  // the manager's object active.
  engine::GameObject& root = engine::RectTransform::Create(canvas, "boost_manager").Stretch().gameObject();
  // The height holds exactly four buttons and the three gaps between them; another offer needs one
  // more of each.
  engine::RectTransform& column =
      HudWidgets::Box(root, "boost_panel", kTopRight, {-12.f, -346.f}, {kButtonWidth, 4 * kButtonHeight + 3 * kGap});
  engine::GameObject& c = column.gameObject();
  c.SetTag(game::InGameUIManager::kPanelTag);
  auto& layout = c.AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = kGap;
  layout.childAlignment = engine::TextAnchor::UpperCenter;

  game::BoostManager::References refs;
  // The call order is the order of the column's children, and so of the offers from top to bottom.
  BuildAutoClick(c, refs.autoClick);
  BuildIncome(c, refs.income);
  BuildSpecialTurret(c, refs.specialTurret);
  BuildBonusTurret(c, refs.bonusTurret);

  game::BoostManager::Settings settings;
  // The manager reaches the offer times, the rewarded video and the free-offer reset through these
  // callbacks, so this is the place to connect others.
  settings.offerTimes = &OfferLinks::Times;
  settings.displayRewardedAd = &OfferLinks::ShowVideo;
  settings.resetFreeOffers = &OfferLinks::ResetFreeOffers;
  // Both structs are moved from here and must not be used afterwards.
  return root.AddComponent<game::BoostManager>(std::move(refs), std::move(settings));
}

}  // namespace content
