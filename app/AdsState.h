#pragma once
// The "ads" section of the automation's state: the rewarded-video client and its manager.
#include <nlohmann/json.hpp>

namespace app {

class AdsState {
 public:
  // {mode, ready, showing, secondsLeft, rewardedId, rewardedType, totalRewarded}; the id and
  // kind are null while no video is asked for.
  static nlohmann::ordered_json Build();
};

}  // namespace app
