#pragma once
// The kind of a rewarded request, sent as its name in the rewarded analytics events.
namespace game {

enum class RewardedTypes { Upgrade = 0, Offer = 1, Popup = 2 };

// "Upgrade", "Offer" or "Popup".
const char* RewardedTypeName(RewardedTypes type);

}  // namespace game
