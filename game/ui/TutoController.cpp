/*
 * Runs the hints as a state machine in _step, moved on by event channels and by delayed actions.
 * The first tap schedules the timed hints, the last of which points at the turret button; closing
 * that screen leads on to the leaderboard. NextTutos and StartLeaderTuto check _step first, so an
 * event out of turn changes nothing. An ending during play goes through Finish, which sets the
 * flag that Awake reads.
 */
#include "game/ui/TutoController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiAnimator.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/publisher/RemoteConfig.h"

namespace game {
namespace {
constexpr int kTapHint = 0, kRotateHint = 1, kPinchHint = 2;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// _step is set before the destroy so that OnEnable, if it still runs, subscribes nothing.
void TutoController::Awake() {
  if (!GlobalPersistData::Instance().IsTutoShown) return;
  _step = Step::Finished;
  engine::GameObject::Destroy(&gameObject());
}

void TutoController::OnEnable() {
  if (_step == Step::Finished) return;  // already seen: on its way out
  EventManager::OnTutoClick.Subscribe(this, &TutoController::NextTutos);
  EventManager::OpenTurretCanvas.Subscribe(this, &TutoController::DisableAnimator);
  EventManager::OpenInGameUI.Subscribe(this, &TutoController::StartLeaderTuto);
  EventManager::OnLeaderButtonClick.Subscribe(this, &TutoController::LeaderButton);
  // DestroyTuto is overloaded, so the cast picks the version that fits the channel: no argument
  // here, a float for OnApologized.
  EventManager::OnWatchPlayerButtonClick.Subscribe(this, static_cast<void (TutoController::*)()>(&TutoController::DestroyTuto));
  EventManager::OnDestroyTuto.Subscribe(this, static_cast<void (TutoController::*)()>(&TutoController::DestroyTuto));
  EventManager::OnApologized.Subscribe(this, static_cast<void (TutoController::*)(float)>(&TutoController::DestroyTuto));
}

// Has to name the same pairs as OnEnable; a channel added there needs its release here.
void TutoController::OnDisable() {
  EventManager::OnTutoClick.Unsubscribe(this, &TutoController::NextTutos);
  EventManager::OpenTurretCanvas.Unsubscribe(this, &TutoController::DisableAnimator);
  EventManager::OpenInGameUI.Unsubscribe(this, &TutoController::StartLeaderTuto);
  EventManager::OnLeaderButtonClick.Unsubscribe(this, &TutoController::LeaderButton);
  EventManager::OnWatchPlayerButtonClick.Unsubscribe(this,
                                                     static_cast<void (TutoController::*)()>(&TutoController::DestroyTuto));
  EventManager::OnDestroyTuto.Unsubscribe(this, static_cast<void (TutoController::*)()>(&TutoController::DestroyTuto));
  EventManager::OnApologized.Unsubscribe(this,
                                         static_cast<void (TutoController::*)(float)>(&TutoController::DestroyTuto));
}

void TutoController::Start() {
  if (auto* animator = gameObject().GetComponent<engine::UiAnimator>()) _animator = animator->RefTo(animator);
}

// The waits all start at the tap and are not chained: the turn hint shows from 2 to 7 seconds, the
// pinch hint from 12 to 16. Leaving WaitingForTap keeps a second tap from scheduling them again.
void TutoController::NextTutos() {
  if (_step != Step::WaitingForTap) return;
  _step = Step::Hints;
  ShowChild(kTapHint, false);
  Brevant::WaitAndAction(*this, kRotateHintAt, [this] {
    ShowChild(kTapHint, false);
    ShowChild(kRotateHint, true);
    Play("Rotate");
  });
  Brevant::WaitAndAction(*this, kRotateHintEnd, [this] { ShowChild(kRotateHint, false); });
  Brevant::WaitAndAction(*this, kPinchHintAt, [this] {
    ShowChild(kPinchHint, true);
    Play("Pinch");
  });
  Brevant::WaitAndAction(*this, kTurretStepAt, [this] {
    TurretCanvasAnim();
    ShowChild(kPinchHint, false);
  });
}

// The step changes before the raise, so a handler that runs inside it already finds TurretScreen.
void TutoController::TurretCanvasAnim() {
  _step = Step::TurretScreen;
  EventManager::OpenTurretCanvasButton.Raise();
  Play("TurretCanvas");
  SetShown(_refs.turretScreenHand, true);
}

// Leaves _step as it is, because StartLeaderTuto still needs TurretScreen when the screen closes.
void TutoController::DisableAnimator() {
  Play("New State");
  SetShown(_refs.turretScreenHand, false);
}

void TutoController::StartLeaderTuto() {
  // Only the close of the turret screen that the hand asked for leads on.
  if (_step != Step::TurretScreen) return;
  // Set before the delay, so a second OpenInGameUI within those 2 seconds does not schedule this
  // again.
  _step = Step::Leaderboard;
  Brevant::WaitAndAction(*this, kLeaderStepDelay, [this] {
    // With no remote value the default of true shows the leaderboard hint; false ends the guidance
    // here and marks it as seen.
    if (RemoteConfig::GetInstance().GetBool("Show_Leaderboard", true)) {
      EventManager::OnTutoCompleted.Raise();
      Play("Leader");
      SetShown(_refs.leaderboardHand, true);
    } else {
      Finish();
    }
  });
}

void TutoController::LeaderButton() {
  Play("New State");
  SetShown(_refs.leaderboardHand, false);
  Brevant::WaitAndAction(*this, kShowLeaderDelay, [this] {
    Play("ShowLeader");
    SetShown(_refs.watchHand, true);
  });
}

void TutoController::DestroyTuto() { Finish(); }

void TutoController::DestroyTuto(float /*amount*/) { Finish(); }

// Several channels can end the guidance; the check lets the first one do the work and makes later
// calls harmless.
void TutoController::Finish() {
  if (_step == Step::Finished) return;
  _step = Step::Finished;
  GlobalPersistData::Instance().IsTutoShown = true;
  // The hands live on the HUD's buttons, outside this object.
  SetShown(_refs.turretScreenHand, false);
  SetShown(_refs.leaderboardHand, false);
  SetShown(_refs.watchHand, false);
  engine::GameObject::Destroy(&gameObject());
}

void TutoController::Play(const char* state) {
  if (engine::UiAnimator* animator = _animator.Get()) animator->Play(state);
}

// An index past the last child is ignored, so an object with fewer hints still runs the sequence.
void TutoController::ShowChild(int index, bool shown) {
  engine::Transform& t = transform();
  if (index < t.childCount()) t.GetChild(index).gameObject().SetActive(shown);
}

}  // namespace game
