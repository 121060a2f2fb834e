/*
 * Gives each rewarded type its fixed analytics text, falling back to "Upgrade" for a value outside
 * the enum.
 */
#include "game/monetisation/RewardedTypes.h"

namespace game {

const char* RewardedTypeName(RewardedTypes type) {
  switch (type) {
    case RewardedTypes::Upgrade: return "Upgrade";
    case RewardedTypes::Offer: return "Offer";
    case RewardedTypes::Popup: return "Popup";
  }
  return "Upgrade";
}

}  // namespace game
