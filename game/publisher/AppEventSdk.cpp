/*
 * Writes each app event to the event log by name.
 */
#include "game/publisher/AppEventSdk.h"

#include "game/publisher/EventLog.h"

namespace game {

void AppEventSdk::LogEvent(const std::string& name) { EventLog::Record("app_event", {{"name", name}}); }

}  // namespace game
