#pragma once
// The two offer pop-ups over everything else: a shared dark backdrop, the auto-click card and
// the bonus-turret card (a spinning model of the new level and its income line), each with a
// claim and a no-thanks button, and the PopUpController that runs them.
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace game {
class BoostManager;
}

namespace content {

class PopUpContent {
 public:
  // Returns the backdrop, which the HUD reads.
  static engine::Ref<engine::GameObject> Build(engine::GameObject& canvas, engine::Ref<engine::GameObject> incrementalsUi,
                                               game::BoostManager& boosts);
};

}  // namespace content
