#pragma once
// Owns every tween: a preallocated pool of slots, reused as tweens end, and the one
// per-frame step that moves them all. Scaled tweens follow game time (they stand still at
// time scale 0), unscaled ones follow real time; each is further multiplied by its own
// time scale. One manager is current at a time (like the routine scheduler); the makers
// in Tweens and every Tween handle work on the current one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class GameObject;
class Transform;

class TweenManager {
 public:
  static constexpr size_t kDefaultCapacity = 512;

  // Becomes the current manager unless one is current already.
  explicit TweenManager(size_t capacity = kDefaultCapacity);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Get();
  static TweenManager* Current();  // null when there is none
  static void SetCurrent(TweenManager* manager);

  // The frame's tween step: each tween made before this call moves once.
  // Not guaranteed: the order between different tweens' callbacks (OnUpdate, OnComplete,
  // a sequence's callbacks) within one step. Tweens move in slot order and slots are reused,
  // so two tweens ending on the same frame may call back in either order; chain them in a
  // Sequence when one must follow the other. Within one tween the order is fixed: its
  // update, then its completion.
  void Update(float scaledDt, float unscaledDt);

  // Kills every tween owned by the object (a Transform's tweens are owned by its object).
  // complete = jump each to its end and call its OnComplete first.
  int KillTweensOf(GameObject& owner, bool complete = false);
  int KillTweensOf(Transform& target, bool complete = false);
  int KillById(uint64_t id, bool complete = false);
  void KillAll();

  size_t activeCount() const { return _active; }
  size_t capacity() const { return _slotCount; }

  // For the makers: a fresh slot (options at their defaults) and its handle.
  TweenSlot& Allocate(Tween& handle);
  TweenSlot* Resolve(const Tween& handle);
  void SetOwner(TweenSlot& slot, GameObject& owner);
  // Ends a tween; its slot returns to the pool at the next safe point.
  void Kill(TweenSlot& slot, bool complete);
  void Complete(TweenSlot& slot);
  // Moves a nested tween under a sequence (it then follows the sequence's time).
  bool Adopt(TweenSlot& sequence, TweenSlot& child);
  
 private:
  static constexpr size_t kChunk = 256;

  TweenSlot& At(uint32_t index) { return _chunks[index / kChunk][index % kChunk]; }
  void End(uint32_t index);
  void ResetSlot(TweenSlot& slot);
  float SequenceLength(const TweenSlot& sequence);
  void Grow();
  void Reclaim();
  bool OwnerGone(const TweenSlot& slot) const;
  // Moves a tween by dt of its own time; false when it ended (or a callback killed it).
  bool Advance(uint32_t index, float dt);
  bool AdvanceTween(uint32_t index, float dt);
  bool AdvanceSequence(uint32_t index, float dt);
  void RewindSequence(TweenSlot& sequence);
  void Finish(uint32_t index);
  // Calls a callback of the slot; false when that killed or ended the tween.
  bool Call(uint32_t index, std::function<void()> TweenSlot::*callback);
  bool CallItem(uint32_t sequence, size_t item);
  bool StillThere(uint32_t index, uint32_t generation) { return At(index).alive && At(index).generation == generation; }

  std::vector<std::unique_ptr<TweenSlot[]>> _chunks;  // chunks never move: slots stay put while callbacks run
  std::vector<const GameObject*> _owners;  // by slot: a compact list for KillTweensOf to scan
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _pending;  // killed, waiting until no callback can still be running
  size_t _slotCount = 0;
  size_t _active = 0;
  uint64_t _serial = 0;
  int _updating = 0;
  int _calling = 0;  // callbacks running right now
  uint32_t _managerId;
};

}  // namespace engine
