#pragma once
// Starts the measurement SDK once per process and reports every ad impression to it. The first
// one created survives scene loads; any later one removes itself at creation. With AdManager
// present too, each impression is reported by both (the two vendors' dashboards each count it).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/publisher/Multicast.h"

namespace game {

struct ImpressionRecord;

class MeasurementSdkController : public engine::Component {
 public:
  static MeasurementSdkController* Instance() { return _instance.Get(); }

  void Awake() override;
  void OnDestroy() override;

  // "ad_impression" and "custom_ad_impression" with the record's fields; a null record is ignored.
  static void ReportImpression(const ImpressionRecord* record);

 private:
  Multicast<const ImpressionRecord&>::Token _impressionToken = 0;
  static inline engine::Ref<MeasurementSdkController> _instance;
};

}  // namespace game
