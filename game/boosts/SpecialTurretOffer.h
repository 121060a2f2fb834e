#pragma once
// The boost panel's special turret: bought for money (or taken for a video when the player
// cannot pay, and during every cool-down), it puts a strong turret on the route that pays
// 1.5 x the price over its lifetime; then the offer cools down for a period, kept across
// launches in "CurrentSpecialTurretCoolDown", and the price grows when the cool-down ends.
//
// The payout follows the elapsed share of the lifetime, so it adds up to the payout exactly
// whatever the frame times. Neither button shows before the offer opens. A purchase without
// the money, or while the turret is active or cooling down, is refused.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SpecialTurretOffer {
 public:
  static inline const char* kCoolDownKey = "CurrentSpecialTurretCoolDown";
  static constexpr float kSpinDegreesPerSecond = 70.f;

  enum class Phase { Absent, Available, Active, CoolDown };

  struct References {
    engine::Ref<engine::Button> specialTurretButton;
    engine::Ref<engine::Button> freeSpecialTurretButton;
    engine::Ref<engine::Text> specialTurretText;
    engine::Ref<engine::Image> specialTurretFillBar;  // its parent is the bar's frame
    engine::Ref<engine::GameObject> specialTurretHolder;  // spins while the offer is open
  };
  struct Times {
    float displayPeriod = 300, useDuration = 15;
  };
  // Puts the turret on the route; false when it could not.
  using Spawn = std::function<bool()>;

  SpecialTurretOffer() = default;
  SpecialTurretOffer(References refs, Times times, Spawn spawn, std::function<void()> resetFreeOffers)
      : _refs(refs), _times(times), _spawn(std::move(spawn)), _resetFreeOffers(std::move(resetFreeOffers)) {}

  void Restore();  // the first frame
  // A second announcement in one scene changes nothing.
  void OpenSpecialTurretUi();
  void CheckSpecialTurret();
  // The reason when refused.
  std::optional<std::string> UseSpecialTurretBoost(bool isFree);
  void SpecialTurretCounter();
  void SaveCoolDown();
  void Tick(float deltaTime);

  Phase phase() const;
  float price() const;
  float secondsLeft() const { return _active ? _times.useDuration - _elapsed : 0.f; }
  float coolDownLeft() const { return _coolingDown ? _coolDownLeft : 0.f; }
  static const char* PhaseName(Phase phase);

 private:
  void FinishActive();
  void FinishCoolDown();
  float StoredCoolDown() const;
  void SetLook(bool grey, bool interactable);
  void ShowFree(bool shown);
  void SetText(const std::string& text);
  void ShowPrice();

  References _refs;
  Times _times;
  Spawn _spawn;
  std::function<void()> _resetFreeOffers;
  bool _open = false, _isSpecialTurretReloading = false;
  bool _active = false, _coolingDown = false;
  float _elapsed = 0, _payout = 0, _paid = 0;
  float _coolDownLeft = 0;
};

}  // namespace game
