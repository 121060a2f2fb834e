#pragma once
// The one entry to rewarded videos: starts the advertising wrapper, runs one video at a time
// for every feature that pays out after a video, keeps the game still while it shows (through
// the pause registry), counts the videos watched to their end and forwards each impression to
// the measurement SDK.
//
// One per process: it survives scene loads, and a second one (a later map scene's copy)
// removes itself at creation, so a map change neither loses nor doubles a reward.
//
// DisplayRewardedAd calls its callback exactly once per call: true only for a video watched
// to its end, false when none was ready, another was in progress, or it was skipped or failed.
// The callback may run before DisplayRewardedAd returns (nothing ready, or failed to play).
#include <functional>
#include <string>

#include "game/core/MonoSingleton.h"
#include "game/core/PauseRegistry.h"
#include "game/monetisation/RewardedTypes.h"
#include "game/publisher/Multicast.h"
#include "game/publisher/RewardedResult.h"

namespace game {

struct ImpressionRecord;

class AdManager : public MonoSingleton<AdManager> {
 public:
  // The application key comes from the deployment settings (AdDeployment).
  AdManager();

  void Awake() override;
  void OnDestroy() override;
  // Feeds the test video its real (unscaled) time, so it plays while the game stands still.
  void Update() override;

  bool DisplayRewardedAd(const std::string& logId, std::function<void(bool)> callback,
                         RewardedTypes rewardedType);

  // The process's live manager, or nullptr.
  static AdManager* Registered();
  static bool didInitialize() { return _didInitialize; }
  bool IsInProgress() const { return static_cast<bool>(adCompletionCallback); }
  const std::string& CurrentRewardedId() const { return currentRewardedId; }

  RewardedTypes lastRewardedType = RewardedTypes::Upgrade;

  // Wrapper and SDK handlers.
  void OnAdSdkInitialized();
  void OnRewardedShown();
  void OnRewardedResult(RewardedResult result);
  void OnRewardedClosed();
  static void OnImpressionTrackedEvent(const ImpressionRecord* record);

  // Forgets the process-wide state: a fresh app (each session starts with it).
  static void ResetProcessState();

 private:
  void InitAds();
  void RemoveHandlers();
  void FinishRequest(bool granted);

  std::string mediationAppKey;
  std::function<void(bool)> adCompletionCallback;
  std::string currentRewardedId;
  PauseRegistry::Ticket _pause = PauseRegistry::kNoTicket;
  bool _subscribed = false;
  Multicast<>::Token _initToken = 0, _shownToken = 0, _closedToken = 0;
  Multicast<const ImpressionRecord&>::Token _impressionToken = 0;

  static inline bool _didInitialize = false;
  static inline engine::Ref<AdManager> _registered;
};

}  // namespace game
