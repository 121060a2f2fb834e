#include "game/ui/SettingsScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/publisher/Orvix.h"

namespace game {
namespace {
// The screen the publisher's hook leads to now, so an old scene's screen going away does
// not detach the hook of the new scene's.
SettingsScreen* hooked = nullptr;
}  // namespace

void SettingsScreen::OnEnable() {
  hooked = this;
  Orvix::SetSettingsViewHook([this] { Open(); });
  if (engine::Button* close = _refs.closeButton.Get()) _closeListener = close->onClick.AddListener([this] { Close(); });
}

void SettingsScreen::OnDisable() {
  if (hooked == this) {
    hooked = nullptr;
    Orvix::SetSettingsViewHook({});
  }
  if (engine::Button* close = _refs.closeButton.Get()) close->onClick.RemoveListener(_closeListener);
  _closeListener = 0;
}

void SettingsScreen::Open() {
  if (engine::GameObject* panel = _refs.panel.Get()) panel->SetActive(true);
}

void SettingsScreen::Close() {
  if (engine::GameObject* panel = _refs.panel.Get()) panel->SetActive(false);
}

bool SettingsScreen::isOpen() const {
  const engine::GameObject* panel = _refs.panel.Get();
  return panel && panel->activeInHierarchy();
}

}  // namespace game
