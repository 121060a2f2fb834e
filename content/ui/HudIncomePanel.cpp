/*
 * Builds the column at the left of the HUD: a vertical layout holding the current map's income row
 * and, below it, a holder with two drop-down arrows. The row comes from the shared row template
 * and is then restyled, while the template itself is passed on through refs for further rows.
 * Build returns the arrows as plain pointers so that the caller can attach their listeners.
 */
#include "content/ui/HudIncomePanel.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "content/ui/IncomeRowTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace content {
namespace {

// The face stretches over the holder, so two arrows made in the same holder lie exactly on top of
// each other and one of them has to be inactive.
engine::Button& ArrowButton(engine::GameObject& holder, const char* name, HudWidgets::Direction direction) {
  engine::Image& face = engine::RectTransform::Create(holder, name)
                            .Stretch()
                            .gameObject()
                            .AddComponent<engine::Image>(engine::Sprite::Pill(name, HudStyle::kPill));
  face.sprite.look = engine::SpriteLook::Glossy;
  HudWidgets::Arrow(face.gameObject(), std::string(name) + "_arrow", direction, {0.f, 0.f}, {26.f, 14.f},
                    HudStyle::kWhite);
  return face.gameObject().AddComponent<engine::Button>();
}

}  // namespace

HudIncomePanel::Arrows HudIncomePanel::Build(engine::GameObject& canvas, game::InGameUIManager::References& refs) {
  engine::RectTransform& panel = HudWidgets::Box(canvas, "income_panel", {0.f, 1.f}, {10.f, -140.f}, {190.f, 420.f});
  auto& layout = panel.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 6.f;
  layout.childAlignment = engine::TextAnchor::UpperLeft;
  refs.leftSideUIPanelHolder = panel.gameObject().ref();
  // The deleter does nothing because the template belongs to IncomeRowTemplate; an ordinary shared
  // pointer would try to delete an object it does not own.
  refs.incomeRatePreviousHolder =
      std::shared_ptr<const engine::Prefab>(&IncomeRowTemplate::Get(), [](const engine::Prefab*) {});

  // The current map's row: the same row, lit up, with the label the income step redraws.
  // Built in place rather than instantiated: the scene is still being built.
  engine::GameObject& current = panel.gameObject().CreateChild("income_row_current");
  IncomeRowTemplate::Get().build(current);
  current.SetName("income_row_current");
  // The restyling relies on the template putting an Image on the row's root and a Text on it or
  // below it, as neither result is checked for null.
  current.GetComponent<engine::Image>()->sprite.borderColor = HudStyle::kGold;
  current.GetComponent<engine::Image>()->sprite.borderWidth = 2.5f;
  engine::Text* rate = current.GetComponentInChildren<engine::Text>(true);
  rate->gameObject().SetName("income_rate");
  rate->color = HudStyle::kWhite;
  refs.incomeRateText = rate->RefTo(rate);

  // Last in the panel, so it sits under whichever rows are shown.
  engine::RectTransform& arrows = engine::RectTransform::Create(panel.gameObject(), "income_dropdown");
  arrows.sizeDelta = {IncomeRowTemplate::kWidth, 28.f};
  Arrows result;
  result.down = &ArrowButton(arrows.gameObject(), "income_dropdown_down", HudWidgets::Direction::Down);
  result.up = &ArrowButton(arrows.gameObject(), "income_dropdown_up", HudWidgets::Direction::Up);
  // Switched off separately from the holder, so that when the holder is shown the down arrow
  // appears alone.
  result.up->gameObject().SetActive(false);
  arrows.gameObject().SetActive(false);  // shown by the HUD when there are earlier maps
  refs.dropdownArrowHolder = arrows.gameObject().ref();
  return result;
}

}  // namespace content
