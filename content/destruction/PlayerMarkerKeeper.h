#pragma once
// Puts the player marker (PlayerController) on the map's first turret carrier and, when a
// merge takes that carrier away, on the first one still there: the income pop-ups appear
// beside it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace content {

class PlayerMarkerKeeper : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  void MarkFirstCarrier();

  engine::Ref<engine::Component> _marker;
};

}  // namespace content
