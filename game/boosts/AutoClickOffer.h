#pragma once
// The boost panel's auto-click offer: shown once the auto-click pop-up has been seen; a claim
// runs simulated taps (GodController) for its duration, with a draining bar, a countdown and a
// light haptic every 0.15 s, while the button cannot be pressed again.
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AutoClickOffer {
 public:
  static constexpr float kHapticPeriod = 0.15f;

  struct References {
    engine::Ref<engine::Button> autoClickButton;
    engine::Ref<engine::GameObject> autoClickHandHolder;
    engine::Ref<engine::Text> autoClickerText;
    engine::Ref<engine::Image> autoClickFillBar;  // its parent is the bar's frame
  };

  AutoClickOffer() = default;
  explicit AutoClickOffer(References refs) : _refs(refs) {}

  void Restore();             // the first frame
  void OpenAutoClickButton();  // shown once the pop-up has been seen
  void UseAutoClickBoost(float duration);
  // Hidden while an auto-click claimed from the pop-up runs.
  void AutoClickButtonToggle(bool toggle);
  void Tick(float deltaTime);

  bool shown() const;
  bool running() const { return _running; }
  float secondsLeft() const { return _running ? _left : 0.f; }

 private:
  void Finish();
  void ShowBar(bool shown);

  References _refs;
  bool _running = false;
  float _duration = 0, _left = 0, _hapticIn = 0;
};

}  // namespace game
