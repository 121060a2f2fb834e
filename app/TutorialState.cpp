#include "app/TutorialState.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/TutoController.h"

namespace app {
namespace {
const char* StepName(game::TutoController::Step step) {
  using Step = game::TutoController::Step;
  switch (step) {
    case Step::WaitingForTap: return "waitingForTap";
    case Step::Hints: return "hints";
    case Step::TurretScreen: return "turretScreen";
    case Step::Leaderboard: return "leaderboard";
    case Step::Finished: break;
  }
  return "finished";
}
}  // namespace

nlohmann::ordered_json TutorialState::Build() {
  const auto* tuto = engine::SceneManager::Get().FindObjectOfType<game::TutoController>();
  // One that is finishing is still in the scene until the end of its frame.
  const bool present = tuto && !tuto->gameObject().IsDestroyed() && tuto->step() != game::TutoController::Step::Finished;
  return {{"present", present}, {"step", present ? StepName(tuto->step()) : "finished"}};
}

}  // namespace app
