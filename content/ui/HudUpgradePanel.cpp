/*
 * Lays out the bottom panel as a backing, a row of four slots and a lock badge, and hands their
 * parts to the HUD through refs. Build creates the panel and its row first, then calls BuildSlot
 * for each upgrade. A Slot carries plain pointers to components on the new scene objects, and
 * Build turns them into references before it returns. The heights depend on one another, so change
 * them as a set.
 */
#include "content/ui/HudUpgradePanel.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"

namespace content {
namespace {

// A slot is 204 - 20 = 184 high, which matches the row's insets of 10 at top and bottom. Counted
// from the slot's foot, the paid button covers 0 to 128 and the free one 138 to 184, so 10 units
// stay between them.
constexpr float kPanelHeight = 204.f;
constexpr float kButtonHeight = 128.f;
constexpr float kFreeHeight = 46.f;

// Takes the pointers a Slot holds. They must not be null, as they are dereferenced at once.
template <class T>
engine::Ref<T> RefOf(T* c) {
  return c->RefTo(c);
}

}  // namespace

HudUpgradePanel::Slot HudUpgradePanel::BuildSlot(engine::GameObject& row, const char* name, const char* title,
                                                 const engine::Sprite& face) {
  const std::string id(name);
  engine::RectTransform& slot = engine::RectTransform::Create(row, "slot_" + id);
  // The width is a starting value, since the row's layout controls the width of its children.
  slot.sizeDelta = {120.f, kPanelHeight - 20.f};

  engine::RectTransform& box = engine::RectTransform::Create(slot.gameObject(), id);
  // Both anchors lie on the slot's bottom edge, so the box follows whatever width the slot gets,
  // while the offsets fix its height.
  box.SetAnchors({0.f, 0.f}, {1.f, 0.f});
  box.pivot = {0.5f, 0.f};
  box.SetOffsets({0.f, 0.f}, {0.f, kButtonHeight});
  box.gameObject().AddComponent<engine::Image>(face).effectAmount = 0.82f;  // greyed, with a hint of its colour
  Slot result;
  result.paid = &box.gameObject().AddComponent<engine::Button>();
  // The heading covers 58 to 118 of the button's 128 units, room for the two-line titles. The
  // price pill below it covers 12 to 50.
  engine::Text& heading = HudWidgets::Label(box.gameObject(), "title_" + id, title, 21.f, {6.f, 58.f}, {-6.f, -10.f});
  heading.bestFit = true;

  engine::RectTransform& pill =
      engine::RectTransform::Create(box.gameObject(), "price_pill_" + id).Stretch({8.f, 12.f}, {-8.f, -78.f});
  pill.gameObject().AddComponent<engine::Image>(engine::Sprite::Pill("price_pill", HudStyle::kInset)).raycastTarget =
      false;
  result.price = &HudWidgets::Label(pill.gameObject(), "price_" + id, "$0", 24.f, {6.f, 2.f}, {-6.f, -2.f});

  // The free twin: above the paid button, shown only while a free upgrade is on offer.
  engine::Image& freeFace =
      HudWidgets::Panel(slot.gameObject(), "free_" + id,
                        engine::Sprite::Button("free_" + id, HudStyle::kFreePink, engine::Sprite::kRound), {0.5f, 1.f},
                        {0.f, 0.f}, {108.f, kFreeHeight});
  freeFace.SetMaterial(engine::UiMaterial::Shiny);
  freeFace.sprite.borderColor = HudStyle::kWhite;
  freeFace.sprite.borderWidth = 2.5f;
  engine::GameObject& freeObject = freeFace.gameObject();
  result.free = &freeObject.AddComponent<engine::Button>();
  freeObject.AddComponent<engine::UiAnimator>();
  // In the 108-unit button the arrow spans x 15 to 29, left of the label, which starts at 34.
  HudWidgets::Arrow(freeObject, "free_" + id + "_play", HudWidgets::Direction::Right, {-32.f, 1.f}, {14.f, 16.f},
                    HudStyle::kWhite);
  HudWidgets::Label(freeObject, "free_" + id + "_label", "FREE", 24.f, {34.f, 6.f}, {-12.f, -6.f});
  freeObject.SetActive(false);
  return result;
}

void HudUpgradePanel::Build(engine::GameObject& canvas, game::InGameUIManager::References& refs) {
  engine::RectTransform& panel = engine::RectTransform::Create(canvas, "upgrades");
  panel.SetAnchors({0.f, 0.f}, {1.f, 0.f});
  panel.pivot = {0.5f, 0.f};
  // The y range is 6 to 210, which gives the height of 204 above a margin of 6, the same as at the
  // sides.
  panel.SetOffsets({6.f, 6.f}, {-6.f, 6.f + kPanelHeight});
  refs.incrementalsObj = panel.gameObject().ref();

  // A soft backing behind the buttons, so taps between them do not fall through to the game.
  engine::RectTransform& back = engine::RectTransform::Create(panel.gameObject(), "upgrades_back");
  back.SetAnchors({0.f, 0.f}, {1.f, 0.f});
  back.pivot = {0.5f, 0.f};
  // The backing reaches 148. In panel units the paid buttons end at 138 and the free ones begin at
  // 148, so it frames the first and stops at the foot of the second.
  back.SetOffsets({0.f, 0.f}, {0.f, kButtonHeight + 20.f});
  back.gameObject().AddComponent<engine::Image>(
      engine::Sprite::Panel("upgrades_back", {0.09f, 0.1f, 0.26f, 0.42f}, 30.f));

  engine::RectTransform& row =
      engine::RectTransform::Create(panel.gameObject(), "upgrade_row").Stretch({8.f, 10.f}, {-8.f, -10.f});
  auto& layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 8.f;
  layout.childAlignment = engine::TextAnchor::LowerCenter;
  layout.childControlWidth = true;
  layout.childForceExpandWidth = true;

  const Slot turret = BuildSlot(row.gameObject(), "add_turret", "ADD\nTURRET",
                                HudStyle::UpgradeFace("add_turret", HudStyle::kTurretBlue));
  const Slot route = BuildSlot(row.gameObject(), "add_route", "ADD\nROUTE",
                               HudStyle::UpgradeFace("add_route", HudStyle::kRoutePurple));
  const Slot merge = BuildSlot(row.gameObject(), "merge", "MERGE\nTURRETS", HudStyle::MergeStandard());
  const Slot income =
      BuildSlot(row.gameObject(), "income", "MORE\nINCOME", HudStyle::UpgradeFace("income", HudStyle::kIncomeGreen));

  // Go by the Slot member and not by the field name when rewiring: staminaUpgradeMoney receives
  // the turret price and speedUpgradeMoney the route price, and the fields starting with "ad"
  // receive the free twins.
  refs.addLaserButton = RefOf(turret.paid);
  refs.staminaUpgradeMoney = RefOf(turret.price);
  refs.adAddLaserButton = RefOf(turret.free);
  refs.addRouteButton = RefOf(route.paid);
  refs.speedUpgradeMoney = RefOf(route.price);
  refs.adAddRouteButton = RefOf(route.free);
  refs.mergeButton = RefOf(merge.paid);
  refs.mergeUpgradeMoney = RefOf(merge.price);
  refs.adMergeButton = RefOf(merge.free);
  refs.incomeButton = RefOf(income.paid);
  refs.incomeUpgradeMoney = RefOf(income.price);
  refs.adIncomeButton = RefOf(income.free);

  // Handed over but not applied: the paid faces get an effect amount in BuildSlot and no material.
  refs.greyMat = engine::UiMaterial::Grey;
  // The same face the merge slot was built with, so putting it back after the blocked one restores
  // the first look.
  refs.mergeStandartIcon = HudStyle::MergeStandard();
  refs.redMergeButton = HudStyle::MergeRouteBlocked();
  // Made a child of the merge button so that it moves with it. The offset pushes the badge 10
  // units past the right edge and 12 past the top.
  engine::RectTransform& lock =
      HudWidgets::Lock(merge.paid->gameObject(), "merge_lock", {1.f, 1.f}, {10.f, 12.f}, 40.f);
  lock.gameObject().SetActive(false);
  refs.mergeLockIcon = lock.gameObject().ref();
}

}  // namespace content
