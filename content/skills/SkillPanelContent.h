#pragma once
// The skill panel over the HUD: a dark backdrop, a row of three cards (each in a slot that
// shrinks away when its card is picked, with its claim button below it), a title and the
// no-thanks button, and the panel component. Rewarded videos and the pop-up report are
// handed to it here, since they live on a higher floor than the panel.
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

class SkillPanelContent {
 public:
  static constexpr int kCards = 3;
  // hiddenWhileOpen: the HUD parts the cards would cover.
  static void Build(engine::GameObject& canvas, std::vector<engine::Ref<engine::GameObject>> hiddenWhileOpen);
};

}  // namespace content
