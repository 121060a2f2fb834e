/*
 * Starts the section with the saved rank and closed, empty defaults, then fills in the rest from
 * the leaderboard controller if the scene has one.
 */
#include "app/LeaderboardState.h"

#include "engine/scene/SceneManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/ui/LeaderBoardController.h"

namespace app {

nlohmann::ordered_json LeaderboardState::Build() {
  nlohmann::ordered_json section{{"rank", game::GlobalPersistData::Instance().CurrentPlayerRank},
                                 {"open", false},
                                 {"names", nlohmann::ordered_json::array()}};
  const auto* board = engine::SceneManager::Get().FindObjectOfType<game::LeaderBoardController>();
  // The three keys are present even without a controller, so a reader need not test for them.
  if (!board) return section;
  section["open"] = board->isOpen();
  for (const std::string& name : board->NeighbourNames()) section["names"].push_back(name);
  return section;
}

}  // namespace app
