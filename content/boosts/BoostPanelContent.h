#pragma once
// The boost panel: a column of four offer buttons on the right, under the turret-screen
// button (auto-click, income, special turret with its free twin, bonus turret), each with its
// bar, timer or price, and the BoostManager that runs them.
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace game {
class BoostManager;
}

namespace content {

class BoostPanelContent {
 public:
  static constexpr float kButtonWidth = 120.f, kButtonHeight = 58.f, kGap = 8.f;
  // The manager sits on the returned object; the panel the pop-ups hide is its first child.
  static game::BoostManager& Build(engine::GameObject& canvas);
};

}  // namespace content
