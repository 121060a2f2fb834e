/*
 * While enabled, this component answers each OnAddRoute event by looking up the current map and
 * route level in a fixed table. A pair outside the table sends nothing. A hit goes to the
 * measurement and app-event back-ends unless running in the editor, and to the attribution
 * back-end when its row has a token. OnEnable and OnDisable must stay paired, or the event would
 * keep calling a disabled component.
 */
#include "game/monetisation/AttributionController.h"

#include <array>

#include "engine/platform/PlatformProfile.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/publisher/AppEventSdk.h"
#include "game/publisher/AttributionSdk.h"
#include "game/publisher/MeasurementSdk.h"

namespace game {

namespace {

// Columns are map, route level, reported value and token. Map 2 at route level 4, for example,
// logs "level_end" with 40 and "Completed Level 40", then tracks its token.
constexpr std::array<AttributionController::Milestone, 14> kMilestones{{
    {1, 2, 5, nullptr},
    {1, 4, 10, "j2dv9k"},
    {1, 5, 15, nullptr},
    {1, 6, 20, "w5mh0r"},
    {2, 2, 30, "t6gqyb"},
    {2, 4, 40, "k9rsu4"},
    {3, 2, 50, "zf7nod"},
    {3, 4, 60, nullptr},
    {4, 2, 70, nullptr},
    {4, 4, 80, nullptr},
    {5, 2, 90, nullptr},
    {5, 4, 100, nullptr},
    {6, 4, 120, nullptr},
    {8, 2, 150, nullptr},
}};

}  // namespace

void AttributionController::OnEnable() { EventManager::OnAddRoute.Subscribe(this, &AttributionController::RouteIncreaseEvent); }

void AttributionController::OnDisable() {
  EventManager::OnAddRoute.Unsubscribe(this, &AttributionController::RouteIncreaseEvent);
}

std::optional<AttributionController::Milestone> AttributionController::Find(int map, int routeLevel) {
  for (const Milestone& m : kMilestones)
    if (m.map == map && m.routeLevel == routeLevel) return m;
  return std::nullopt;
}

void AttributionController::RouteIncreaseEvent() {
  const auto milestone = Find(GlobalPersistData::Instance().CurrentLevel, LevelPersistData::Instance().RouteLevel);
  if (!milestone) return;
  if (!engine::PlatformProfile::IsEditor()) {
    MeasurementSdk::LogEvent("level_end", {{"LEVEL_NAME", static_cast<int64_t>(milestone->value)}});
    AppEventSdk::LogEvent("Completed Level " + std::to_string(milestone->value));
  }
  if (milestone->token) AttributionSdk::TrackEvent(milestone->token);
}

}  // namespace game
