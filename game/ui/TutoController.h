#pragma once
// The first-run guidance of a map: a hand that asks for the first tap, then, on game time, a
// turn hint and a pinch hint, then a hand on the turret-screen button and, once that screen
// has been opened and closed, a hand on the leaderboard. It blocks nothing and knows no
// gameplay: the channels move it on. Its first three children are the tap, turn and pinch
// hints; it removes itself for good when seen through (the saved IsTutoShown).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class UiAnimator;
}  // namespace engine

namespace game {

class TutoController : public engine::Component {
 public:
  // The timed hints, in seconds of game time after the first tap.
  static constexpr float kRotateHintAt = 2.f, kRotateHintEnd = 7.f, kPinchHintAt = 12.f, kTurretStepAt = 16.f;
  static constexpr float kLeaderStepDelay = 2.f;
  static constexpr float kShowLeaderDelay = 1.5f;

  enum class Step { WaitingForTap, Hints, TurretScreen, Leaderboard, Finished };

  // The pointing hands of the last two steps, shown with their steps (optional).
  struct References {
    engine::Ref<engine::GameObject> turretScreenHand;
    engine::Ref<engine::GameObject> leaderboardHand;
    engine::Ref<engine::GameObject> watchHand;  // on the leaderboard panel's first watch button
  };

  TutoController() = default;
  explicit TutoController(References references) : _refs(std::move(references)) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void NextTutos();
  void DisableAnimator();
  void StartLeaderTuto();
  void LeaderButton();
  void DestroyTuto();
  void DestroyTuto(float amount);
  void TurretCanvasAnim();

  Step step() const { return _step; }

 private:
  void Play(const char* state);
  void ShowChild(int index, bool shown);
  void Finish();

  References _refs;
  engine::Ref<engine::UiAnimator> _animator;
  Step _step = Step::WaitingForTap;
};

}  // namespace game
