/*
 * Builds a modal screen in code: a canvas with a full-size dim image, a card on it, and a ribbon,
 * two text blocks and a button on the card. The widgets are wired to game::SettingsScreen through
 * a References struct filled at the end, once the objects it points to exist. The screen object is
 * left inactive, so nothing shows until something activates it.
 */
#include "content/ui/SettingsScreenContent.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/InGameUIManager.h"
#include "game/ui/SettingsScreen.h"

namespace content {
namespace {

// Turns off the outline and shadow and returns the same label, so a call can wrap
// HudWidgets::Label and still be chained, as with the alignment below.
engine::Text& Ink(engine::Text& label, engine::Color color = HudStyle::kInk) {
  label.color = color;
  label.outlineWidth = 0.f;
  label.shadow = false;
  return label;
}

}  // namespace

void SettingsScreenContent::Build(engine::Scene& scene) {
  engine::GameObject& canvasObject = scene.CreateObject("SettingsCanvas");
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;

  engine::RectTransform& root = engine::RectTransform::Create(canvasObject, "settings_screen").Stretch();
  engine::GameObject& screen = root.gameObject();
  screen.SetTag(game::InGameUIManager::kPanelTag);
  screen.AddComponent<engine::Image>(engine::Sprite{"settings_dim", HudStyle::kDim});  // the game stays untouched below

  engine::Image& card =
      HudWidgets::Panel(screen, "settings_card", engine::Sprite::Panel("settings_card", HudStyle::kCard), {0.5f, 0.5f},
                        {0.f, 10.f}, {450.f, 500.f});
  engine::GameObject& c = card.gameObject();
  engine::Image& ribbon =
      HudWidgets::Panel(c, "settings_ribbon", engine::Sprite::Button("settings_ribbon", HudStyle::kTurretBlue, 24.f),
                        {0.5f, 1.f}, {0.f, 30.f}, {320.f, 74.f}, false);
  HudWidgets::Label(ribbon.gameObject(), "settings_title", "SETTINGS", 42.f, {10.f, 10.f}, {-10.f, -8.f});
  Ink(HudWidgets::Label(c, "settings_privacy_title", "PRIVACY", 32.f, {24.f, 360.f}, {-24.f, -66.f}),
      HudStyle::kTurretBlue);
  Ink(HudWidgets::Label(c, "settings_privacy_text",
                        "We record anonymous game events\n(levels, upgrades, play time) to\nmake Tower Idle better.\n"
                        "Rewarded videos play only\nwhen you ask for them.",
                        24.f, {24.f, 130.f}, {-24.f, -146.f}))
      .alignment = engine::TextAnchor::UpperCenter;

  engine::Button& close = HudWidgets::PushButton(c, "settings_close",
                                                 engine::Sprite::Button("settings_close", HudStyle::kIncomeGreen, 26.f),
                                                 {0.5f, 0.f}, {0.f, 30.f}, {260.f, 80.f});
  HudWidgets::Label(close.gameObject(), "settings_close_label", "CLOSE", 36.f, {12.f, 14.f}, {-12.f, -10.f});
  // Hides the screen object and leaves the canvas object active.
  screen.SetActive(false);

  game::SettingsScreen::References refs;
  refs.panel = screen.ref();
  refs.closeButton = close.RefTo(&close);
  // The component goes on the canvas object and not on the screen, so hiding the screen does not
  // disable the component that has to show it again.
  canvasObject.AddComponent<game::SettingsScreen>(std::move(refs));
}

}  // namespace content
