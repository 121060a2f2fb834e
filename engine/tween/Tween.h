#pragma once
// Handle to one running tween of the current TweenManager. A small value: copy it, keep it
// after the tween ended; every call on a tween that has ended (or was never made) does
// nothing and the queries read false. Setters chain: Tweens::Move(t, p, 1).SetEase(...).
// Set the options in the frame the tween is made: it reads its start value on its first step.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class GameObject;
class TweenManager;
struct TweenSlot;

class Tween {
 public:
  Tween() = default;

  bool IsActive() const;   // made and not yet ended or killed
  bool IsPlaying() const;  // active and not paused (its delay counts as playing)
  // Ends the tween; complete = jump to the end first and call OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end, calls OnComplete and ends. Endless loops have no end: nothing happens.
  void Complete();
  void Pause();
  void Play();

  float timeScale() const;
  Tween& SetTimeScale(float scale);  // multiplies this tween's time; 0 freezes it
  float Duration() const;            // seconds of one loop (known once it started, if speed-based)
  float Elapsed() const;             // seconds into the current loop
  int CompletedLoops() const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Loops in all (1: play once; -1: endless). Yoyo counts each way as one loop.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The duration argument of the maker becomes a speed: units (or degrees) per second.
  Tween& SetSpeedBased(bool speedBased = true);
  // Unscaled tweens run in real time, so they play while the time scale is 0.
  Tween& SetUpdate(bool unscaled);
  // The target is an offset from the start value rather than an absolute value.
  Tween& SetRelative(bool relative = true);
  // The tween dies silently, without callbacks, when this object is destroyed.
  Tween& SetOwner(GameObject& owner);
  Tween& SetId(uint64_t id);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);  // end of every loop

  bool operator==(const Tween& other) const = default;

 protected:
  friend class TweenManager;
  Tween(uint32_t index, uint32_t generation, uint32_t manager)
      : _index(index), _generation(generation), _manager(manager) {}
  TweenSlot* Slot() const;
  // A slot that accepts options: alive, and not yet started unless the option may change later.
  TweenSlot* ConfigurableSlot(const char* option) const;

  uint32_t _index = 0;
  uint32_t _generation = 0;
  uint32_t _manager = 0;
};

}  // namespace engine
