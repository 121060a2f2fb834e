/*
 * Builds the money pill with its coin and amount and the level label below it, stores both texts
 * in refs, and returns the pill's object so the caller can add to it.
 */
#include "content/ui/HudTopBar.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"

namespace content {

engine::GameObject& HudTopBar::Build(engine::GameObject& canvas, game::InGameUIManager::References& refs) {
  constexpr glm::vec2 kTop{0.5f, 1.f};
  // The pill covers y -16 to -78, and the level box starts at -84.
  engine::Image& pill = HudWidgets::Panel(canvas, "money_pill", engine::Sprite::Pill("money_pill", HudStyle::kPill),
                                          kTop, {0.f, -16.f}, {228.f, 62.f});
  pill.sprite.borderColor = {1.f, 1.f, 1.f, 0.35f};
  pill.sprite.borderWidth = 2.f;
  engine::GameObject& money = pill.gameObject();
  // Added empty: no clip is registered here.
  money.AddComponent<engine::UiAnimator>();
  HudWidgets::Coin(money, "money_coin", {0.f, 0.5f}, {6.f, 0.f}, 50.f);
  // The coin covers x 6 to 56, so the text starts at 62.
  engine::Text& amount = HudWidgets::Label(money, "money", "0", 40.f, {62.f, 6.f}, {-14.f, -6.f});
  refs.playerMoney = amount.RefTo(&amount);

  engine::RectTransform& levelBox = HudWidgets::Box(canvas, "level_box", kTop, {0.f, -84.f}, {196.f, 40.f});
  engine::Text& level = HudWidgets::Label(levelBox.gameObject(), "level", "LEVEL 1", 30.f);
  level.color = {1.f, 0.96f, 0.7f, 1.f};
  refs.levelText = level.RefTo(&level);
  return money;
}

}  // namespace content
