/*
 * Builds a full-screen canvas for the rewarded video and keeps it in step with RewardedAdClient.
 * Build makes the widgets first and passes references to them to the component, which it adds
 * last. Awake claims the shared _instance and subscribes to the client's shown and closed events.
 * Those events, Awake itself and Update all lead to Refresh, which reads the client's state and
 * writes it to the widgets. The component sits on the canvas and not on the panel, so hiding the
 * panel leaves Update running to notice the next video.
 */
#include "content/ui/AdVideoOverlay.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CountdownFormatter.h"
#include "game/publisher/RewardedAdClient.h"
#include "game/ui/InGameUIManager.h"

namespace content {
namespace {

constexpr engine::Color kScreen{0.02f, 0.02f, 0.05f, 0.96f};
constexpr engine::Color kTrack{1.f, 1.f, 1.f, 0.18f};
constexpr const char* kWatching = "Watch to the end for your reward";
constexpr const char* kEarned = "Reward earned! Close to collect";

}  // namespace

// The panel is still active when Build returns; the Refresh at the end of Awake gives it its first
// right state.
void AdVideoOverlay::Build(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("AdVideoCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;

  // The dark screen takes every tap: nothing under the video can be pressed.
  engine::RectTransform& root = engine::RectTransform::Create(canvas, kPanelName).Stretch();
  engine::GameObject& panel = root.gameObject();
  panel.SetTag(game::InGameUIManager::kPanelTag);
  panel.AddComponent<engine::Image>(engine::Sprite{"ad_video_screen", kScreen});

  HudWidgets::Label(panel, "ad_title", "TEST VIDEO", 40.f, {40.f, 620.f}, {-40.f, -220.f});
  HudWidgets::Coin(panel, "ad_coin", {0.5f, 0.5f}, {0.f, 70.f}, 120.f);
  engine::Text& countdown = HudWidgets::Label(panel, "ad_countdown", "00:00", 64.f, {100.f, 380.f}, {-100.f, -500.f});
  countdown.color = HudStyle::kGold;
  engine::Text& hint = HudWidgets::Label(panel, "ad_hint", kWatching, 26.f, {40.f, 320.f}, {-40.f, -590.f});

  engine::Image& track = HudWidgets::Panel(panel, "ad_progress_track", engine::Sprite::Pill("ad_progress_track", kTrack),
                                           {0.5f, 0.5f}, {0.f, -210.f}, {400.f, 18.f}, false);
  engine::Image& bar = HudWidgets::Panel(track.gameObject(), "ad_progress",
                                         engine::Sprite::Pill("ad_progress", HudStyle::kFreePink), {0.5f, 0.5f},
                                         {0.f, 0.f}, {400.f, 18.f}, false);
  // The bar is as large as its track, 400 x 18, so at fill amount 1 it covers the track
  // completely.
  bar.type = engine::Image::Type::Filled;
  bar.SetFillAmount(0.f);

  engine::Button& close = HudWidgets::PushButton(
      panel, "ad_close", engine::Sprite::Button("ad_close", HudStyle::kPill, engine::Sprite::kRound), {1.f, 1.f},
      {-24.f, -24.f}, {72.f, 72.f});
  HudWidgets::Label(close.gameObject(), "ad_close_label", "X", 34.f, {8.f, 8.f}, {-8.f, -8.f});

  References refs{panel.ref(), countdown.RefTo(&countdown), hint.RefTo(&hint), bar.RefTo(&bar), close.RefTo(&close)};
  canvas.AddComponent<AdVideoOverlay>(std::move(refs));
}

void AdVideoOverlay::Awake() {
  // A further overlay switches itself off and leaves before it subscribes, so the first one stays
  // the instance and the client's events are not handled twice.
  if (AdVideoOverlay* other = _instance.Get(); other && other != this) {
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  _instance = RefTo(this);
  gameObject().DontDestroyOnLoad();
  // The listener does not touch the panel. Hiding is left to Refresh, which follows what the
  // client reports.
  if (engine::Button* close = _refs.close.Get())
    close->onClick.AddListener([] { game::RewardedAdClient::Instance().Close(false); });
  // Shown and hidden at once, not at the next frame, so nothing under it is pressed meanwhile.
  game::RewardedAdClient& client = game::RewardedAdClient::Instance();
  // The callbacks capture this, so the tokens are kept for OnDestroy; a subscription that outlived
  // the component would call into a dead object.
  _shownToken = client.OnRewardedVideoShown.Subscribe([this] { Refresh(); });
  _closedToken = client.OnRewardedVideoClosed.Subscribe([this] { Refresh(); });
  Refresh();
}

void AdVideoOverlay::OnDestroy() {
  // A duplicate that gave up in Awake has no subscriptions and its tokens are still 0, so it must
  // not unsubscribe or clear the surviving overlay's _instance.
  if (_instance.Raw() != this) return;
  game::RewardedAdClient& client = game::RewardedAdClient::Instance();
  client.OnRewardedVideoShown.Unsubscribe(_shownToken);
  client.OnRewardedVideoClosed.Unsubscribe(_closedToken);
  _instance.Reset();
}

void AdVideoOverlay::Update() { Refresh(); }

void AdVideoOverlay::Refresh() {
  const game::RewardedAdClient& client = game::RewardedAdClient::Instance();
  const bool showing = client.IsShowing();
  engine::GameObject* panel = _refs.panel.Get();
  // The state is compared first, so SetActive runs on a change and not on each frame.
  if (panel && panel->activeSelf() != showing) panel->SetActive(showing);
  if (!showing) return;
  const float left = client.SecondsLeft();
  if (engine::Text* countdown = _refs.countdown.Get()) countdown->SetText(game::CountdownFormatter::Format(left));
  const float length = client.VideoLength();
  // With a length of 30 and 7.5 seconds left this gives 1 - 0.25 = 0.75. A length of zero shows a
  // full bar instead of dividing by zero.
  const float watched = length > 0.f ? 1.f - left / length : 1.f;
  if (engine::Image* bar = _refs.progress.Get()) bar->SetFillAmount(watched);
  // Reaching zero is not enough: in a mode other than Available the hint keeps asking to watch,
  // even with no time left.
  const bool earned = client.Mode() == game::AdMode::Available && left <= 0.f;
  if (engine::Text* hint = _refs.hint.Get()) hint->SetText(earned ? kEarned : kWatching);
}

}  // namespace content
