/*
 * Carries a rewarded video from request to answer. DisplayRewardedAd stores the caller's callback,
 * and that stored callback is itself the mark of a request in progress. The client's result, its
 * close event or the manager's destruction leads to FinishRequest, which logs, counts a granted
 * video and answers the caller. The pause follows the shown and closed events instead, so a result
 * alone does not resume the game.
 */
#include "game/monetisation/AdManager.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/monetisation/AdDeployment.h"
#include "game/monetisation/MeasurementSdkController.h"
#include "game/monetisation/OfferAdManager.h"
#include "game/publisher/AppEventSdk.h"
#include "game/publisher/ImpressionRecord.h"
#include "game/publisher/RewardedAdClient.h"

namespace game {

AdManager::AdManager() : mediationAppKey(AdDeployment::MediationAppKey()) {}

AdManager* AdManager::Registered() { return _registered.Get(); }

void AdManager::Awake() {
  if (AdManager* other = Registered(); other && other != this) {
    // The process already has its manager (it came over from an earlier scene).
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  _registered = RefTo(this);
  gameObject().DontDestroyOnLoad();
  InitAds();
}

void AdManager::OnDestroy() {
  // A duplicate turned away in Awake never subscribed; without this return its end would clear the
  // live manager's registration.
  if (Registered() != this && _registered.Raw() != this) return;
  // The handlers capture this object, so they must be gone before it is.
  RemoveHandlers();
  // A video still showing belongs to nobody now: its caller hears false and the game moves on.
  if (adCompletionCallback) FinishRequest(false);
  PauseRegistry::Close(_pause);
  _pause = PauseRegistry::kNoTicket;
  _registered.Reset();
}

void AdManager::Update() { RewardedAdClient::Instance().Tick(engine::Time::unscaledDeltaTime()); }

void AdManager::InitAds() {
  RewardedAdClient& client = RewardedAdClient::Instance();
  _initToken = client.OnSdkInitialized.Subscribe([this] { OnAdSdkInitialized(); });
  _shownToken = client.OnRewardedVideoShown.Subscribe([this] { OnRewardedShown(); });
  _closedToken = client.OnRewardedVideoClosed.Subscribe([this] { OnRewardedClosed(); });
  _impressionToken = client.OnImpression.Subscribe([](const ImpressionRecord& r) { OnImpressionTrackedEvent(&r); });
  client.rewardedAdResultCallback = [this](RewardedResult result) { OnRewardedResult(result); };
  _subscribed = true;
  // Called after subscribing, so an event raised during the call is not missed.
  client.init(mediationAppKey);
  // The SDK may have been started before this manager (it lives for the process).
  if (client.IsInitialized()) _didInitialize = true;
}

void AdManager::RemoveHandlers() {
  if (!_subscribed) return;
  RewardedAdClient& client = RewardedAdClient::Instance();
  client.OnSdkInitialized.Unsubscribe(_initToken);
  client.OnRewardedVideoShown.Unsubscribe(_shownToken);
  client.OnRewardedVideoClosed.Unsubscribe(_closedToken);
  client.OnImpression.Unsubscribe(_impressionToken);
  // A single slot rather than a list, so it is emptied instead of unsubscribed.
  client.rewardedAdResultCallback = nullptr;
  _subscribed = false;
}

bool AdManager::DisplayRewardedAd(const std::string& logId, std::function<void(bool)> callback,
                                  RewardedTypes rewardedType) {
  engine::Haptics::Play(engine::HapticType::Medium);
  RewardedAdClient& client = RewardedAdClient::Instance();
  if (_didInitialize && !adCompletionCallback && client.isRewardedVideoAvailable()) {
    // The two flags log a start; FinishRequest logs the end with true and the outcome.
    OfferAdManager::LogRewardedAdEvent(logId, false, false, rewardedType);
    lastRewardedType = rewardedType;
    // An empty callback still marks the request as in progress.
    adCompletionCallback = callback ? std::move(callback) : [](bool) {};
    currentRewardedId = logId;
    // Comes last because the result may arrive inside this call and needs the id, type and
    // callback already stored.
    client.showRewardedVideo();
    return true;
  }
  EventManager::OnAdIsNotReady.Raise();
  // Answers only the refused caller; the callback of a video already running stays untouched.
  if (callback) callback(false);
  return false;
}

void AdManager::OnAdSdkInitialized() { _didInitialize = true; }

void AdManager::OnRewardedShown() {
  // A repeated shown event must not open a second pause, as the first ticket would be overwritten
  // and could no longer be closed.
  if (!PauseRegistry::IsOpen(_pause)) _pause = PauseRegistry::Open("AdManager::OnRewardedShown");
}

void AdManager::OnRewardedResult(RewardedResult result) {
  engine::Log::Info(std::string(" -$- AdManager::OnRewardedResult: ") + RewardedResultName(result));
  // Reached when the close event has already answered the caller, so a result has to come before
  // the close to count.
  if (!adCompletionCallback) {
    engine::Log::Warning("Ads: a rewarded result arrived with no request in progress; ignored.");
    return;
  }
  FinishRequest(result == RewardedResult::Finished);
}

// Callers check that a callback is stored first; calling an empty std::function throws.
void AdManager::FinishRequest(bool granted) {
  OfferAdManager::LogRewardedAdEvent(currentRewardedId, true, granted, lastRewardedType);
  currentRewardedId.clear();
  if (granted) {
    GlobalPersistData& global = GlobalPersistData::Instance();
    global.TotalRewardedCount += 1;
    if (OfferAdManager* offers = OfferAdManager::Instance()) offers->ResetFreeOffers();
    AppEventSdk::LogEvent("Watched " + std::to_string(global.TotalRewardedCount) + " Rewarded Video");
  }
  // Cleared before the call, so the callback may start the next video.
  auto callback = std::move(adCompletionCallback);
  // A moved-from std::function is not guaranteed to be empty, and IsInProgress depends on it being
  // so.
  adCompletionCallback = nullptr;
  callback(granted);
}

void AdManager::OnRewardedClosed() {
  // A close with no result still answers the caller, once.
  if (adCompletionCallback) FinishRequest(false);
  PauseRegistry::Close(_pause);
  _pause = PauseRegistry::kNoTicket;
}

void AdManager::OnImpressionTrackedEvent(const ImpressionRecord* record) {
  MeasurementSdkController::ReportImpression(record);
}

// Clears the static members only; a manager still alive keeps its subscriptions and any request.
void AdManager::ResetProcessState() {
  _didInitialize = false;
  _registered.Reset();
}

}  // namespace game
