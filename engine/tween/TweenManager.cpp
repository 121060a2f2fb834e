/*
 * Runs the tweens: hands out pool slots, moves the live ones once per Update and takes ended slots
 * back. Update feeds each top-level tween its time through Advance, which handles delay and start
 * and passes on to AdvanceTween or AdvanceSequence; a sequence drives its children through Advance
 * again. Callbacks may kill tweens, so the stepping code checks the generation it saved before it
 * touches a slot again. End retires a slot, and Reclaim resets it later, when no callback is
 * running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

namespace {
TweenManager* current = nullptr;
// Starts at 1 because a default handle carries manager 0 and must match no manager.
uint32_t nextManagerId = 1;
// A sequence whose loops take no time would loop forever within one step.
constexpr int kMaxSequenceLoopsPerStep = 10000;
}  // namespace

// The whole span in seconds, delay included: a 0.5 s delay and 3 loops of 2 s give 6.5. An
// unstarted speed-based loop counts as 0, since its seconds are not known yet.
float TweenSlot::FullDuration() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  const float loop = speedBased && !started ? 0.f : duration;
  return delay + loop * static_cast<float>(std::max(loops, 1));
}

// Capacity is rounded up to whole chunks of 256: 300 gives 512 slots, and 0 still gives 256.
TweenManager::TweenManager(size_t capacity) : _managerId(nextManagerId++) {
  while (_slotCount < std::max<size_t>(capacity, 1)) Grow();
  if (!current) current = this;
}

TweenManager::~TweenManager() {
  if (current == this) current = nullptr;
}

TweenManager& TweenManager::Get() {
  if (!current) {
    // Makers called with no manager installed still get a working (never stepped) one.
    Log::Error("TweenManager: no current manager; tweens go to a standby manager that never updates");
    static TweenManager standby;
    // The constructor installs the standby when it is first built; this line covers a later call
    // after SetCurrent(nullptr).
    current = &standby;
  }
  return *current;
}

TweenManager* TweenManager::Current() { return current; }
void TweenManager::SetCurrent(TweenManager* manager) { current = manager; }

void TweenManager::Grow() {
  auto chunk = std::make_unique<TweenSlot[]>(kChunk);
  const uint32_t first = static_cast<uint32_t>(_slotCount);
  for (size_t i = 0; i < kChunk; ++i) chunk[i].self = first + static_cast<uint32_t>(i);
  _chunks.push_back(std::move(chunk));
  _slotCount += kChunk;
  _free.reserve(_slotCount);
  _pending.reserve(_slotCount);
  _owners.resize(_slotCount, nullptr);
  // Lowest indices first, so a light load stays in the first chunk.
  for (size_t i = kChunk; i-- > 0;) _free.push_back(first + static_cast<uint32_t>(i));
}

TweenSlot& TweenManager::Allocate(Tween& handle) {
  if (_free.empty()) {
    Grow();
    Log::Info("TweenManager: pool grew to " + std::to_string(_slotCount) + " tweens");
  }
  const uint32_t index = _free.back();
  _free.pop_back();
  TweenSlot& slot = At(index);
  slot.alive = true;
  // Update raises _serial first and skips slots whose birth is not below it: a tween made at
  // serial 5 moves in step 6, while one made during step 6, even in a reused slot, waits for 7.
  slot.birth = _serial;
  ++_active;
  handle = Tween(index, slot.generation, _managerId);
  return slot;
}

TweenSlot* TweenManager::Resolve(const Tween& handle) {
  if (handle._manager != _managerId || handle._index >= _slotCount) return nullptr;
  TweenSlot& slot = At(handle._index);
  // Being alive is not enough: the slot may have been reused, and then its generation differs from
  // the handle's.
  return slot.alive && slot.generation == handle._generation ? &slot : nullptr;
}

void TweenManager::SetOwner(TweenSlot& slot, GameObject& owner) {
  slot.owner = owner.ref();
  slot.hasOwner = true;
  _owners[slot.self] = &owner;
}

void TweenManager::ResetSlot(TweenSlot& slot) {
  const uint32_t self = slot.self;
  const uint32_t generation = slot.generation;
  std::vector<TweenSlot::SequenceItem> items = std::move(slot.items);
  items.clear();  // keeps its capacity for the next sequence in this slot
  // Drops the closures and options of the old tween. The generation must survive, or old handles
  // would match the slot's next tween.
  slot = TweenSlot{};
  slot.self = self;
  slot.generation = generation;
  slot.items = std::move(items);
}

// Retires a tween and its nested ones without callbacks. Handles go stale at once through the new
// generation, but the contents stay until Reclaim, because callers further up the stack may still
// read the slot.
void TweenManager::End(uint32_t index) {
  TweenSlot& slot = At(index);
  if (!slot.alive) return;
  slot.alive = false;
  if (++slot.generation == 0) slot.generation = 1;  // 0 would match default handles
  --_active;
  _owners[index] = nullptr;
  _pending.push_back(index);
  if (slot.target == TweenSlot::Target::Sequence)
    for (const auto& item : slot.items)
      if (!item.callback && StillThere(item.child, item.childGeneration)) End(item.child);
}

void TweenManager::Reclaim() {
  // A running callback may belong to a slot in _pending, so the list waits for a call made outside
  // callbacks.
  if (_calling > 0) return;
  for (uint32_t index : _pending) {
    ResetSlot(At(index));
    _free.push_back(index);
  }
  _pending.clear();
}

// hasOwner separates a tween that never had an owner from one whose owner was destroyed.
bool TweenManager::OwnerGone(const TweenSlot& slot) const { return slot.hasOwner && !slot.owner; }

bool TweenManager::Call(uint32_t index, std::function<void()> TweenSlot::*callback) {
  TweenSlot& slot = At(index);
  if (!(slot.*callback)) return true;
  const uint32_t generation = slot.generation;
  // Moved out while it runs, so a callback that kills the tween or replaces itself
  // never destroys the closure that is executing.
  std::function<void()> running = std::move(slot.*callback);
  slot.*callback = nullptr;
  ++_calling;
  running();
  --_calling;
  if (!StillThere(index, generation)) return false;
  // Put back for the next loop or step, unless the callback installed a successor.
  if (!(At(index).*callback)) At(index).*callback = std::move(running);
  return true;
}

bool TweenManager::CallItem(uint32_t sequence, size_t item) {
  TweenSlot& slot = At(sequence);
  const uint32_t generation = slot.generation;
  std::function<void()> running = std::move(slot.items[item].callback);
  slot.items[item].callback = nullptr;
  ++_calling;
  running();
  --_calling;
  if (!StillThere(sequence, generation)) return false;
  // An item without a callback is taken for a nested tween, so the closure must return before the
  // sequence is stepped again. The index still fits, since a started sequence takes no new
  // entries.
  At(sequence).items[item].callback = std::move(running);
  return true;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  ++_serial;
  ++_updating;
  Reclaim();
  const size_t count = _slotCount;  // tweens made during this step move from the next one on
  for (uint32_t i = 0; i < count; ++i) {
    TweenSlot& slot = At(i);
    if (!slot.alive || slot.inSequence || slot.finished || slot.birth >= _serial) continue;
    // Tested before the pause, so a paused tween also goes when its owner does.
    if (OwnerGone(slot)) {
      End(i);
      continue;
    }
    if (slot.paused) continue;
    // dt is in the tween's own time: a 0.02 s frame at a time scale of 0.5 moves it by 0.01.
    const float dt = (slot.unscaled ? unscaledDt : scaledDt) * slot.timeScale;
    if (!(dt > 0.f)) continue;  // time scale 0 (or a frozen tween): stands still
    Advance(i, dt);
  }
  --_updating;
  Reclaim();
}

bool TweenManager::Advance(uint32_t index, float dt) {
  TweenSlot& slot = At(index);
  if (OwnerGone(slot)) {
    // A nested tween is marked finished rather than ended, so the sequence plays on and retires
    // the slot when it ends itself.
    if (slot.inSequence)
      slot.finished = true;
    else
      End(index);
    return false;
  }
  slot.totalElapsed += dt;
  if (!slot.delayDone) {
    slot.delayElapsed += dt;
    if (slot.delayElapsed < slot.delay) return true;
    // Time beyond the delay goes into the first loop: delay 1, 0.9 already elapsed and a dt of
    // 0.25 leave 0.15.
    dt = slot.delayElapsed - slot.delay;
    slot.delayDone = true;
  }
  if (!slot.started) {
    const uint32_t generation = slot.generation;
    if (slot.target == TweenSlot::Target::Sequence) {
      slot.started = true;
      // Measured at the start, because children may have been given other delays or loops since
      // they were placed.
      slot.duration = SequenceLength(slot);
      if (slot.loops < 0 && slot.duration <= 0.f) {
        Log::Warning("Tween: an endless sequence that takes no time plays once");
        slot.loops = 1;
      }
    } else {
      TweenTargets::Startup(slot);
      if (!StillThere(index, generation)) return false;  // a getter ended it
      if (slot.loops < 0 && slot.duration <= 0.f) {
        Log::Warning("Tween: endless loops of a tween that takes no time play once");
        slot.loops = 1;
      }
    }
  }
  return slot.target == TweenSlot::Target::Sequence ? AdvanceSequence(index, dt) : AdvanceTween(index, dt);
}

bool TweenManager::AdvanceTween(uint32_t index, float dt) {
  TweenSlot& slot = At(index);
  const uint32_t generation = slot.generation;
  // A zero length is handled apart, as the code below divides by duration. With 3 loops it goes
  // straight to loop index 2 at fraction 1 and calls OnStepComplete once.
  if (slot.duration <= 0.f) {
    const int last = std::max(slot.loops, 1) - 1;
    TweenTargets::Advance(slot, last - slot.completedLoops);
    slot.completedLoops = last + 1;
    TweenTargets::ApplyAt(slot, last, 1.f);
    if (!StillThere(index, generation) || !Call(index, &TweenSlot::onUpdate) ||
        !Call(index, &TweenSlot::onStepComplete))
      return false;
    Finish(index);
    return false;
  }
  slot.position += dt;
  if (slot.position >= slot.duration && !slot.onStepComplete) {
    // Nobody watches the single loops: skip the whole ones at once (short endless spins).
    double whole = std::floor(static_cast<double>(slot.position) / slot.duration);
    // Leaves the last loop to the code below, which finishes the tween: with 5 loops and 1
    // completed, at most 3 are skipped.
    if (slot.loops >= 0) whole = std::min(whole, static_cast<double>(slot.loops - slot.completedLoops - 1));
    if (whole > 0) {
      const int skip = static_cast<int>(std::min(whole, 1e9));
      // In an endless tween, duration 0.5 and position 1.7 skip 3 loops and leave 0.2.
      slot.position -= static_cast<float>(skip) * slot.duration;
      slot.completedLoops += skip;
      TweenTargets::Advance(slot, skip);
    }
  }
  // The fields are read anew on each pass, so a SetLoops called from OnStepComplete counts at
  // once.
  while (At(index).position >= At(index).duration) {
    TweenSlot& s = At(index);
    const int loopIndex = s.completedLoops;
    const bool last = s.loops >= 0 && loopIndex + 1 >= s.loops;
    if (last) {
      s.completedLoops = loopIndex + 1;
      s.position = s.duration;
      TweenTargets::ApplyAt(s, loopIndex, 1.f);
      if (!StillThere(index, generation) || !Call(index, &TweenSlot::onUpdate) ||
          !Call(index, &TweenSlot::onStepComplete))
        return false;
      Finish(index);
      return false;
    }
    if (s.onStepComplete) {
      TweenTargets::ApplyAt(s, loopIndex, 1.f);  // the step callback sees the loop's end
      if (!StillThere(index, generation)) return false;
    }
    s.position = std::max(0.f, s.position - s.duration);
    // Counted before the callback, so CompletedLoops() read there includes this loop.
    s.completedLoops = loopIndex + 1;
    TweenTargets::Advance(s, 1);
    if (!Call(index, &TweenSlot::onStepComplete)) return false;
  }
  TweenSlot& s = At(index);
  TweenTargets::ApplyAt(s, s.completedLoops, s.position / s.duration);
  if (!StillThere(index, generation)) return false;
  return Call(index, &TweenSlot::onUpdate);
}

float TweenManager::SequenceLength(const TweenSlot& sequence) {
  float length = sequence.sequenceEnd;
  for (const auto& item : sequence.items) {
    if (item.callback || !StillThere(item.child, item.childGeneration)) continue;
    // With sequenceEnd at 2, a child placed at 1 that now lasts 3 s stretches the length to 4.
    length = std::max(length, item.at + At(item.child).FullDuration());
  }
  return length;
}

// Plays the items up to the sequence's time, one pass per loop, in the order they were placed
// rather than by start time. Each child is moved by the difference between the time it should have
// reached and its totalElapsed.
bool TweenManager::AdvanceSequence(uint32_t index, float dt) {
  const uint32_t generation = At(index).generation;
  At(index).position += dt;
  for (int guard = 0; guard < kMaxSequenceLoopsPerStep; ++guard) {
    const float length = At(index).duration;
    const float now = std::min(At(index).position, length);
    const bool loopEnds = At(index).position >= length;
    for (size_t i = 0; i < At(index).items.size(); ++i) {
      TweenSlot::SequenceItem& item = At(index).items[i];
      if (item.done || now < item.at) continue;
      if (item.callback) {
        // Marked before the call, so a Complete() from inside the callback, which steps the
        // sequence again, does not take this item up a second time.
        item.done = true;
        if (!CallItem(index, i)) return false;
        continue;
      }
      if (!StillThere(item.child, item.childGeneration) || At(item.child).finished) {
        item.done = true;
        continue;
      }
      TweenSlot& child = At(item.child);
      // For a child placed at 1 that has already moved 0.2, a sequence time of 1.5 gives local 0.5
      // and a step of 0.3.
      const float local = now - item.at;
      const float full = child.FullDuration();
      // At the end of its span (or of the sequence) the child gets a little extra time, so
      // rounding never leaves it a hair short of its end (and its OnComplete uncalled).
      float step = local - child.totalElapsed;
      if (local >= full || loopEnds) step = std::max(step, 0.f) + 1e-3f;
      // A child due exactly now has a step of 0 and is still advanced, so that it can start and
      // take its first value.
      if (step > 0.f || !child.started) Advance(item.child, std::max(step, 0.f));
      if (!StillThere(index, generation)) return false;
      TweenSlot::SequenceItem& after = At(index).items[i];
      if (!StillThere(after.child, after.childGeneration) || At(after.child).finished) after.done = true;
    }
    if (!Call(index, &TweenSlot::onUpdate)) return false;
    if (!loopEnds) return true;

    TweenSlot& s = At(index);
    const int loopIndex = s.completedLoops;
    s.completedLoops = loopIndex + 1;
    if (s.loops >= 0 && loopIndex + 1 >= s.loops) {
      s.position = length;
      if (!Call(index, &TweenSlot::onStepComplete)) return false;
      Finish(index);
      return false;
    }
    // With length 2, a position of 2.3 leaves 0.3 for the next pass. The step callback runs before
    // the rewind and so sees the loop's end.
    s.position = std::max(0.f, s.position - length);
    if (!Call(index, &TweenSlot::onStepComplete)) return false;
    RewindSequence(At(index));
  }
  Log::Warning("Tween: a sequence looped too often in one step; the rest of the step is dropped");
  // Clearing the backlog keeps it from using up the next step as well.
  At(index).position = 0.f;
  return true;
}

void TweenManager::RewindSequence(TweenSlot& sequence) {
  // Latest first, so the earliest tween of a target leaves it at its very first value.
  for (size_t i = sequence.items.size(); i-- > 0;) {
    TweenSlot::SequenceItem& item = sequence.items[i];
    item.done = false;
    if (item.callback || !StillThere(item.child, item.childGeneration)) continue;
    TweenSlot& child = At(item.child);
    if (child.target == TweenSlot::Target::Sequence)
      RewindSequence(child);
    else if (!OwnerGone(child))
      TweenTargets::Rewind(child);
    // totalElapsed must be cleared with the rest, as AdvanceSequence derives each step from it.
    // started stays set, so Advance does not run Startup again.
    child.position = 0.f;
    child.completedLoops = 0;
    child.delayElapsed = 0.f;
    child.delayDone = false;
    child.totalElapsed = 0.f;
    child.finished = false;
  }
}

void TweenManager::Finish(uint32_t index) {
  TweenSlot& slot = At(index);
  slot.finished = true;  // also stops a Complete() from inside OnComplete from running it again
  if (!Call(index, &TweenSlot::onComplete)) return;
  // A finished child stays alive for RewindSequence to replay; ending the sequence ends it too.
  if (!At(index).inSequence) End(index);
}

void TweenManager::Kill(TweenSlot& slot, bool complete) {
  if (!slot.alive) return;
  if (slot.inSequence) {
    Log::Warning("Tween: a tween inside a sequence ends with its sequence; kill the sequence instead");
    return;
  }
  if (complete && slot.loops >= 0 && !slot.finished) {
    Complete(slot);
    // Complete ends a slot without resetting it, so the reference can still be read here.
    if (!slot.alive) return;
  }
  End(slot.self);
}

void TweenManager::Complete(TweenSlot& slot) {
  if (!slot.alive || slot.finished) return;
  if (slot.inSequence) {
    Log::Warning("Tween: a tween inside a sequence completes with its sequence");
    return;
  }
  if (slot.loops < 0) return;  // endless: there is no end to jump to
  const uint32_t index = slot.self;
  const uint32_t generation = slot.generation;
  if (OwnerGone(slot)) {
    End(index);
    return;
  }
  if (!slot.started) {
    // Skip what is left of the delay; Advance then starts the tween.
    const float rest = slot.delayDone ? 0.f : std::max(0.f, slot.delay - slot.delayElapsed);
    if (!Advance(index, rest)) return;
    if (!StillThere(index, generation) || At(index).finished) return;
  }
  TweenSlot& s = At(index);
  if (s.loops < 0) return;
  if (s.target == TweenSlot::Target::Sequence) {
    // With 3 loops, 1 completed, duration 2 and position 0.5, 3.5 s remain. The sequence plays
    // through them, so its item callbacks still run; the small extra below absorbs rounding.
    const float remaining = s.duration * static_cast<float>(std::max(s.loops, 1) - s.completedLoops) - s.position;
    AdvanceSequence(index, std::max(remaining, 0.f) + 1e-3f);
    return;
  }
  // A plain tween jumps instead: OnUpdate and OnComplete are called, but OnStepComplete is not
  // called for the loops passed over.
  const int last = std::max(s.loops, 1) - 1;
  TweenTargets::Advance(s, last - s.completedLoops);
  s.completedLoops = last + 1;
  s.position = s.duration;
  TweenTargets::ApplyAt(s, last, 1.f);
  if (!StillThere(index, generation) || !Call(index, &TweenSlot::onUpdate)) return;
  Finish(index);
}

bool TweenManager::Adopt(TweenSlot& sequence, TweenSlot& child) {
  // A child must be unstarted because the sequence counts its time from 0, and not yet nested so
  // that it has a single parent.
  if (&sequence == &child || child.inSequence || child.started || child.target == TweenSlot::Target::None) {
    Log::Warning("Tween: only a fresh tween can join a sequence (not itself, not a started or nested one)");
    return false;
  }
  if (sequence.started) {
    Log::Warning("Tween: a sequence cannot take new entries once it has started");
    return false;
  }
  if (child.speedBased) {
    Log::Warning("Tween: speed-based tweens cannot be nested; its speed is read as seconds");
    child.speedBased = false;
  }
  if (child.loops < 0) {
    Log::Warning("Tween: endless loops inside a sequence play once");
    child.loops = 1;
  }
  child.inSequence = true;
  child.parent = sequence.self;
  return true;
}

int TweenManager::KillTweensOf(GameObject& owner, bool complete) {
  int killed = 0;
  for (uint32_t i = 0; i < _slotCount; ++i) {
    // End clears this entry, so ended tweens drop out of the scan without their slots being read.
    if (_owners[i] != &owner) continue;
    TweenSlot& slot = At(i);
    if (!slot.alive || slot.inSequence) continue;
    ++killed;
    Kill(slot, complete);
  }
  return killed;
}

int TweenManager::KillTweensOf(Transform& target, bool complete) {
  return KillTweensOf(target.gameObject(), complete);
}

int TweenManager::KillById(uint64_t id, bool complete) {
  int killed = 0;
  for (uint32_t i = 0; i < _slotCount; ++i) {
    TweenSlot& slot = At(i);
    if (!slot.alive || slot.inSequence || !slot.hasId || slot.id != id) continue;
    ++killed;
    Kill(slot, complete);
  }
  return killed;
}

// Ends everything without callbacks; children go with their sequences. When it is called from a
// callback, the slots stay in _pending until a later Reclaim.
void TweenManager::KillAll() {
  for (uint32_t i = 0; i < _slotCount; ++i)
    if (At(i).alive && !At(i).inSequence) End(i);
  Reclaim();
}

}  // namespace engine
