/*
 * Defines how an income row is put together: Get creates the prefab on its first call and returns
 * the same one from then on, and the prefab's function fills the root object it is given.
 */
#include "content/ui/IncomeRowTemplate.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/InGameUIManager.h"

namespace content {

const engine::Prefab& IncomeRowTemplate::Get() {
  // The static holds the recipe, not a row, and the lambda captures nothing, so rows share no
  // state through it.
  static const engine::Prefab prefab{
      "IncomeRow", [](engine::GameObject& root) {
        root.SetName("income_row");
        auto& box = root.AddComponent<engine::RectTransform>();
        box.sizeDelta = {kWidth, kHeight};
        auto& face = root.AddComponent<engine::Image>(engine::Sprite::Pill("income_row", HudStyle::kPill));
        face.raycastTarget = false;  // a read-out: taps go through to the game
        // The label comes first: the HUD writes the rate into the row's first label.
        engine::Text& rate = HudWidgets::Label(root, "income_rate_row", "$0.0/sec", 22.f, {44.f, 4.f}, {-10.f, -4.f});
        rate.alignment = engine::TextAnchor::MiddleLeft;
        rate.color = HudStyle::kRateGreen;
        // Named by the HUD's own constant, which ties this object to the HUD's code. The badge is
        // 34 wide from x 5, so it ends at 39, before the rate text at 44.
        engine::Image& badge = HudWidgets::Panel(root, game::InGameUIManager::kRowMapNumberName,
                                                 engine::Sprite::Circle("map_badge", HudStyle::kWhite), {0.f, 0.5f},
                                                 {5.f, 0.f}, {kHeight - 8.f, kHeight - 8.f}, false);
        engine::Text& number = HudWidgets::Label(badge.gameObject(), "map_number_label", "1", 20.f);
        number.color = HudStyle::kInk;
        number.outlineWidth = 0.f;
        number.shadow = false;
      }};
  return prefab;
}

}  // namespace content
