#pragma once
// Turns route purchases (paid or free) into progress milestones for the measurement,
// app-event and attribution SDKs, from one fixed table of (map, route level) pairs.
// Reaching a listed pair again reports it again. Map scenes only.
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace game {

class AttributionController : public engine::Component {
 public:
  struct Milestone {
    int map;
    int routeLevel;
    int value;
    const char* token;  // the attribution dashboard's event token, or nullptr
  };

  void OnEnable() override;
  void OnDisable() override;

  // OnAddRoute: the milestone of the current map and route level, if it is one.
  void RouteIncreaseEvent();

  static std::optional<Milestone> Find(int map, int routeLevel);
};

}  // namespace game
