/*
 * Answers a review request with a log line and a review_request record without fields.
 */
#include "game/publisher/InAppReview.h"

#include "engine/platform/Log.h"
#include "game/publisher/EventLog.h"

namespace game {

void InAppReview::RequestReview() {
  engine::Log::Info("In-app review requested.");
  EventLog::Record("review_request", nlohmann::ordered_json::object());
}

}  // namespace game
