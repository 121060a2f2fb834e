/*
 * Simulates rewarded videos, one at a time: init, then showRewardedVideo, then Tick to run the
 * clock, then Close to deliver the result. The reward is earned during the show and held in
 * _rewardGranted, but it is reported only by Close. A request that cannot play reports Failed at
 * once. Steps are recorded in EventLog before the matching events and callbacks go out.
 */
#include "game/publisher/RewardedAdClient.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "game/publisher/EventLog.h"

namespace game {

RewardedAdClient& RewardedAdClient::Instance() {
  static RewardedAdClient instance;
  return instance;
}

void RewardedAdClient::init(const std::string& appKey) {
  if (_initialized) {
    engine::Log::Info("Ads: the mediation SDK is already initialised.");
    return;
  }
  if (appKey.empty()) engine::Log::Warning("Ads: no application key set; the local test videos run anyway.");
  _initialized = true;
  EventLog::Record("ad_init", {{"mode", AdModeName(_mode)}});
  // Raised once _initialized is set, so a handler can already ask for a video.
  OnSdkInitialized.Raise();
}

bool RewardedAdClient::isRewardedVideoAvailable() const {
  return _initialized && !_showing && _mode != AdMode::Unavailable;
}

void RewardedAdClient::showRewardedVideo() {
  // Returns without a result, because the callback would take a Failed here for the outcome of the
  // video still running.
  if (_showing) {
    engine::Log::Warning("Ads: a rewarded video is already showing; the second request is ignored.");
    return;
  }
  if (!isRewardedVideoAvailable()) {
    engine::Log::Warning("Ads: no rewarded video is ready to show.");
    ReportResult(RewardedResult::Failed);
    return;
  }
  if (_mode == AdMode::Fail) {
    engine::Log::Info("Ads: the rewarded video failed to play (ads mode fail).");
    ReportResult(RewardedResult::Failed);
    return;
  }

  _showing = true;
  // Tick and Close judge by this copy, so a change of _mode during the show does not affect the
  // video on screen.
  _showingMode = _mode;
  _secondsLeft = _videoLength;
  // A video of zero length counts as watched at once, even if Close comes before the first Tick.
  _rewardGranted = _showingMode == AdMode::Available && _secondsLeft <= 0.0f;
  EventLog::Record("ad_show", {{"mode", AdModeName(_showingMode)}, {"length", _videoLength}});
  OnRewardedVideoShown.Raise();
  // A copy, so a handler that changes _testImpression does not alter the record being reported.
  const ImpressionRecord impression = _testImpression;
  OnImpression.Raise(impression);
}

void RewardedAdClient::Tick(float unscaledDelta) {
  if (!_showing || !(unscaledDelta > 0.0f)) return;  // also ignores NaN
  // With 2 seconds left, ticks of 1.5 and 1 leave 0.5 and then 0, which earns the reward; the
  // video stays open until Close.
  _secondsLeft = std::max(0.0f, _secondsLeft - unscaledDelta);
  if (_secondsLeft <= 0.0f && _showingMode == AdMode::Available) _rewardGranted = true;
}

void RewardedAdClient::Close(bool watchedToEnd) {
  if (!_showing) {
    engine::Log::Warning("Ads: close requested but no rewarded video is showing.");
    return;
  }
  if (watchedToEnd && _showingMode == AdMode::Available) _rewardGranted = true;
  const RewardedResult result = _rewardGranted ? RewardedResult::Finished : RewardedResult::Skipped;
  // The state is cleared before the result goes out, so the callback finds no video showing;
  // result was worked out first because it needs _rewardGranted.
  _showing = false;
  _secondsLeft = 0.0f;
  _rewardGranted = false;
  ReportResult(result);
  OnRewardedVideoClosed.Raise();
}

void RewardedAdClient::ReportResult(RewardedResult result) {
  EventLog::Record("ad_result", {{"result", RewardedResultName(result)}});
  // A copy, so a callback that replaces itself is not destroyed while it runs.
  if (auto callback = rewardedAdResultCallback) callback(result);
}

void RewardedAdClient::SetVideoLength(float seconds) {
  // NaN and infinity give the default length, and a negative length becomes 0.
  _videoLength = std::isfinite(seconds) ? std::max(0.0f, seconds) : kDefaultVideoLength;
}

// Assigns over the existing object, so references obtained from Instance stay valid.
void RewardedAdClient::Reset() { *this = RewardedAdClient(); }

}  // namespace game
