/*
 * Maps a rewarded video's outcome to fixed text; a value outside the enum falls through to
 * "Failed".
 */
#include "game/publisher/RewardedResult.h"

namespace game {

const char* RewardedResultName(RewardedResult result) {
  switch (result) {
    case RewardedResult::Failed: return "Failed";
    case RewardedResult::Skipped: return "Skipped";
    case RewardedResult::Finished: return "Finished";
  }
  return "Failed";
}

}  // namespace game
