/*
 * One controller lives across scenes, starts the measurement back-end and forwards every
 * impression of the rewarded ad client as two events with the same parameters. Awake settles which
 * object is the instance before anything is started or subscribed. OnDestroy undoes the
 * subscription for that instance alone.
 */
#include "game/monetisation/MeasurementSdkController.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/monetisation/AdDeployment.h"
#include "game/publisher/ImpressionRecord.h"
#include "game/publisher/MeasurementSdk.h"
#include "game/publisher/RewardedAdClient.h"

namespace game {

void MeasurementSdkController::Awake() {
  // A duplicate must leave before the subscription below, or each impression would be reported
  // once per controller.
  if (Instance() && Instance() != this) {
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  _instance = RefTo(this);
  gameObject().DontDestroyOnLoad();
  MeasurementSdk::CheckAndFixDependencies();
  MeasurementSdk::EnableCollection();
  _impressionToken =
      RewardedAdClient::Instance().OnImpression.Subscribe([](const ImpressionRecord& r) { ReportImpression(&r); });
}

void MeasurementSdkController::OnDestroy() {
  // A duplicate never subscribed and does not own _instance, so its destruction must leave both
  // alone.
  if (_instance.Raw() != this) return;
  RewardedAdClient::Instance().OnImpression.Unsubscribe(_impressionToken);
  _instance.Reset();
}

void MeasurementSdkController::ReportImpression(const ImpressionRecord* record) {
  if (!record) return;
  // An impression without revenue is still reported, with a value of 0.0.
  const std::vector<MeasurementParam> params{{"ad_platform", AdDeployment::MediationPlatform()},
                                             {"ad_source", record->adNetwork},
                                             {"ad_unit_name", record->instanceName},
                                             {"ad_format", record->adUnit},
                                             {"currency", "USD"},
                                             {"value", record->revenue.value_or(0.0)}};
  MeasurementSdk::LogEvent("ad_impression", params);
  MeasurementSdk::LogEvent("custom_ad_impression", params);
}

}  // namespace game
