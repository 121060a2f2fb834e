/*
 * Writes each attribution token to the event log.
 */
#include "game/publisher/AttributionSdk.h"

#include "game/publisher/EventLog.h"

namespace game {

void AttributionSdk::TrackEvent(const std::string& eventToken) {
  EventLog::Record("attribution", {{"token", eventToken}});
}

}  // namespace game
