#pragma once
// The HUD's bottom panel (the one the turret screen hides): the four paid upgrade buttons with
// their prices, each with its free twin above it, and the merge button's lock badge.
#include "game/ui/InGameUIManager.h"

namespace content {

class HudUpgradePanel {
 public:
  static void Build(engine::GameObject& canvas, game::InGameUIManager::References& refs);

 private:
  struct Slot {
    engine::Button* paid = nullptr;
    engine::Text* price = nullptr;
    engine::Button* free = nullptr;
  };
  static Slot BuildSlot(engine::GameObject& row, const char* name, const char* title, const engine::Sprite& face);
};

}  // namespace content
