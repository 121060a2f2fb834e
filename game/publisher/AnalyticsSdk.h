#pragma once
// Local stand-in for the game analytics SDK: initialisation and the (iOS)
// tracking-authorisation request. No events are sent to it.
#include <functional>

namespace game {

enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

class AnalyticsSdk {
 public:
  static void Initialize();
  static bool IsInitialized();
  // The local back-end answers at once with Authorized.
  static void RequestTrackingAuthorization(const std::function<void(TrackingStatus)>& onAnswer);
};

}  // namespace game
