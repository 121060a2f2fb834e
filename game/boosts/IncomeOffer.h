#pragma once
// The boost panel's income offer: once announced it blinks in and out on a fixed cycle
// (visible with a draining bar, then hidden for a period); a claim doubles the map's income
// for a while, and the offer comes back a period after the boost ends.
//
// The boost is kept in the level record's IncomeBoost, never in its saved Income: a save, a
// map change or a quit during the boost writes the base value, and the boost ends with the
// scene (End).
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class IncomeOffer {
 public:
  enum class Phase { Absent, Visible, Hidden, Boosting };

  struct References {
    engine::Ref<engine::Button> incomeButton;
    engine::Ref<engine::Image> incomeDisplayFillBar;
  };
  struct Times {
    float displayDuration = 30, displayPeriod = 30, useDuration = 30;
  };

  IncomeOffer() = default;
  IncomeOffer(References refs, Times times) : _refs(refs), _times(times) {}

  void Restore();  // the first frame
  // A second announcement in one scene changes nothing.
  void OpenIncomeOffer();
  void UseIncomeBoost();
  void Tick(float deltaTime);
  // Takes a running boost back (its scene ends).
  void End();

  Phase phase() const { return _phase; }
  float secondsLeft() const { return _phase == Phase::Absent ? 0.f : _left; }
  float amount() const { return _amount; }
  static const char* PhaseName(Phase phase);

 private:
  void ShowButton(bool shown);
  void BeginVisible();
  void BeginHidden();
  void SetFill(float fill);

  References _refs;
  Times _times;
  Phase _phase = Phase::Absent;
  float _left = 0, _amount = 0;
};

}  // namespace game
