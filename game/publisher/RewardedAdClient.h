#pragma once
// The advertising wrapper over the ad-mediation SDK, with a local test-video
// back-end: a shown video counts down VideoLength() seconds of real time (fed
// by Tick) until the player or a script closes it through Close. Its
// availability and outcome follow the AdMode the app sets from --ads.
//
// On close the result callback runs first (Finished or Skipped), then the
// closed event is raised; callers rely on that order. A video that cannot play
// reports Failed through the result callback and raises no other event.
#include <functional>
#include <string>

#include "game/publisher/AdMode.h"
#include "game/publisher/ImpressionRecord.h"
#include "game/publisher/Multicast.h"
#include "game/publisher/RewardedResult.h"

namespace game {

class RewardedAdClient {
 public:
  static constexpr float kDefaultVideoLength = 5.0f;

  static RewardedAdClient& Instance();

  // Starts the SDK; it is ready at once and raises OnSdkInitialized. The key is
  // a deployment setting and is never written to the log.
  void init(const std::string& appKey);
  bool isRewardedVideoAvailable() const;
  void showRewardedVideo();

  Multicast<> OnSdkInitialized;
  Multicast<> OnRewardedVideoShown;
  Multicast<> OnRewardedVideoClosed;
  // The mediation SDK's impression data: one record per video shown.
  Multicast<const ImpressionRecord&> OnImpression;
  std::function<void(RewardedResult)> rewardedAdResultCallback;

  // The test video. watchedToEnd stands for a view that ran its full length (a
  // script's shortcut); with false the countdown decides. In Skip mode a close
  // is always Skipped.
  void Close(bool watchedToEnd);
  void Tick(float unscaledDelta);
  bool IsShowing() const { return _showing; }
  float SecondsLeft() const { return _showing ? _secondsLeft : 0.0f; }

  void SetMode(AdMode mode) { _mode = mode; }
  AdMode Mode() const { return _mode; }
  void SetVideoLength(float seconds);
  float VideoLength() const { return _videoLength; }
  bool IsInitialized() const { return _initialized; }
  // The impression the test video reports when shown.
  void SetTestImpression(ImpressionRecord record) { _testImpression = std::move(record); }

  // Back to the state before init, with every subscriber dropped (tests).
  void Reset();

 private:
  RewardedAdClient() = default;
  void ReportResult(RewardedResult result);

  bool _initialized = false;
  AdMode _mode = AdMode::Available;
  float _videoLength = kDefaultVideoLength;
  bool _showing = false;
  AdMode _showingMode = AdMode::Available;
  float _secondsLeft = 0.0f;
  bool _rewardGranted = false;
  ImpressionRecord _testImpression{"rewarded_video", "local_test", "test_video", std::nullopt};
};

}  // namespace game
