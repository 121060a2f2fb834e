/*
 * Keeps one process-wide initialised flag and writes both the initialisation and the tracking
 * answer to the event log.
 */
#include "game/publisher/AnalyticsSdk.h"

#include "game/publisher/EventLog.h"

namespace game {
namespace {
bool& Initialized() {
  static bool initialized = false;
  return initialized;
}
}  // namespace

void AnalyticsSdk::Initialize() {
  Initialized() = true;
  EventLog::Record("analytics_init", nlohmann::ordered_json::object());
}

bool AnalyticsSdk::IsInitialized() { return Initialized(); }

void AnalyticsSdk::RequestTrackingAuthorization(const std::function<void(TrackingStatus)>& onAnswer) {
  EventLog::Record("tracking_authorization", {{"status", "Authorized"}});
  // The callback runs before this function returns, so callers must be ready for it; an empty one
  // is skipped.
  if (onAnswer) onAnswer(TrackingStatus::Authorized);
}

}  // namespace game
