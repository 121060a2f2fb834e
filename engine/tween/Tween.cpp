/*
 * Implements the handle as a thin layer over the pool slot it names. Each call resolves the handle
 * afresh through the current TweenManager and does nothing, or returns a neutral value, when that
 * gives null. Options are written into the slot, where the manager reads them as it steps; those
 * that shape the start go through ConfigurableSlot, which refuses them once the tween has started.
 * Ending a tween is left to the manager, which has to run callbacks and recycle the slot.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenSlot* Tween::Slot() const {
  // Handles of another manager also resolve to null, so a tween is out of reach while its own
  // manager is not the current one.
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->Resolve(*this) : nullptr;
}

TweenSlot* Tween::ConfigurableSlot(const char* option) const {
  TweenSlot* slot = Slot();
  if (slot && slot->started) {
    Log::Warning(std::string("Tween: ") + option + " has no effect once the tween has started");
    return nullptr;
  }
  return slot;
}

bool Tween::IsActive() const { return Slot() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenSlot* slot = Slot();
  // A finished slot can still be alive, while its OnComplete runs or while it waits nested in a
  // sequence, so both flags are tested.
  return slot && !slot->paused && !slot->finished;
}

void Tween::Kill(bool complete) {
  if (TweenSlot* slot = Slot()) TweenManager::Current()->Kill(*slot, complete);
}

void Tween::Complete() {
  if (TweenSlot* slot = Slot()) TweenManager::Current()->Complete(*slot);
}

void Tween::Pause() {
  if (TweenSlot* slot = Slot()) slot->paused = true;
}

void Tween::Play() {
  if (TweenSlot* slot = Slot()) slot->paused = false;
}

float Tween::timeScale() const {
  const TweenSlot* slot = Slot();
  return slot ? slot->timeScale : 0.f;
}

Tween& Tween::SetTimeScale(float scale) {
  if (TweenSlot* slot = Slot()) {
    // The negated comparison also catches NaN, which would pass a plain scale < 0 test.
    if (!(scale >= 0.f) || std::isinf(scale)) {
      Log::Warning("Tween: time scale must be a finite value of 0 or more; 0 is used");
      scale = 0.f;
    }
    slot->timeScale = scale;
  }
  return *this;
}

float Tween::Duration() const {
  const TweenSlot* slot = Slot();
  // Until a speed-based tween starts, the field holds a speed and not seconds.
  if (!slot || (slot->speedBased && !slot->started)) return 0.f;
  return slot->duration;
}

float Tween::Elapsed() const {
  const TweenSlot* slot = Slot();
  return slot ? slot->position : 0.f;
}

int Tween::CompletedLoops() const {
  const TweenSlot* slot = Slot();
  return slot ? slot->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenSlot* slot = Slot()) slot->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSlot* slot = ConfigurableSlot("SetDelay")) {
    if (!(seconds >= 0.f) || std::isinf(seconds)) {
      Log::Warning("Tween: a delay must be a finite value of 0 or more; 0 is used");
      seconds = 0.f;
    }
    slot->delay = seconds;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenSlot* slot = Slot();
  if (!slot) return *this;
  if (loops == 0) loops = 1;
  if (loops < -1) {
    Log::Warning("Tween: loops must be -1 (endless) or at least 1; " + std::to_string(loops) + " plays once");
    loops = 1;
  }
  if (slot->target == TweenSlot::Target::Sequence && type != LoopType::Restart) {
    Log::Warning("Tween: sequences only loop by restarting");
    type = LoopType::Restart;
  }
  // An endless child would leave its sequence without an end. Adopt makes the same change for
  // loops that were set before nesting.
  if (slot->inSequence && loops < 0) {
    Log::Warning("Tween: endless loops inside a sequence play once");
    loops = 1;
  }
  slot->loops = loops;
  slot->loopType = type;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (TweenSlot* slot = ConfigurableSlot("SetSpeedBased")) {
    // A sequence needs its children's seconds when they are placed, and a speed gives none before
    // the start.
    if (speedBased && (slot->inSequence || slot->target == TweenSlot::Target::Sequence)) {
      Log::Warning("Tween: sequences and their tweens cannot be speed-based");
      return *this;
    }
    slot->speedBased = speedBased;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenSlot* slot = Slot()) slot->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenSlot* slot = ConfigurableSlot("SetRelative")) slot->relative = relative;
  return *this;
}

Tween& Tween::SetOwner(GameObject& owner) {
  if (TweenSlot* slot = Slot()) TweenManager::Current()->SetOwner(*slot, owner);
  return *this;
}

Tween& Tween::SetId(uint64_t id) {
  if (TweenSlot* slot = Slot()) {
    slot->id = id;
    // Needed because 0 is a usable id: KillById must tell it from no id at all.
    slot->hasId = true;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSlot* slot = Slot()) slot->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenSlot* slot = Slot()) slot->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenSlot* slot = Slot()) slot->onStepComplete = std::move(callback);
  return *this;
}

}  // namespace engine
