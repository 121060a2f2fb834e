#pragma once
// The outcome of one rewarded video, as the advertising wrapper reports it.
namespace game {

enum class RewardedResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* RewardedResultName(RewardedResult result);

}  // namespace game
