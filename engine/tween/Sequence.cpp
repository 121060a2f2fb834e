/*
 * Builds a sequence's item list before it starts. The methods that add a tween or a call pick a
 * start time and hand it to Place or PlaceCallback, which store the item and move two cursors in
 * the slot: sequenceEnd, where an append goes, and lastItemStart, where a join goes. TweenManager
 * does the playing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
float ValidTime(float at) {
  // NaN fails the first comparison, so it also ends up as 0.
  if (at >= 0.f && !std::isinf(at)) return at;
  Log::Warning("Tween: a sequence position must be a finite value of 0 or more; 0 is used");
  return 0.f;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
  TweenSlot* slot = Slot();
  return slot ? Place(slot->sequenceEnd, tween, true) : *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenSlot* slot = Slot();
  return slot ? Place(slot->lastItemStart, tween, false) : *this;
}

Sequence& Sequence::Insert(float at, Tween tween) { return Place(ValidTime(at), tween, false); }

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSlot* slot = ConfigurableSlot("AppendInterval")) {
    // An interval counts as an entry: with the end at 2, AppendInterval(0.5) lets a following Join
    // start at 2 and a following Append at 2.5.
    slot->lastItemStart = slot->sequenceEnd;
    slot->sequenceEnd += ValidTime(seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenSlot* slot = Slot();
  return slot ? PlaceCallback(slot->sequenceEnd, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  return PlaceCallback(ValidTime(at), std::move(callback));
}

Sequence& Sequence::Place(float at, Tween tween, bool moveEnd) {
  TweenManager* manager = TweenManager::Current();
  TweenSlot* slot = ConfigurableSlot("adding to a sequence");
  TweenSlot* child = manager ? manager->Resolve(tween) : nullptr;
  if (!slot || !child) return *this;
  if (!manager->Adopt(*slot, *child)) return *this;
  TweenSlot::SequenceItem item;
  item.at = at;
  item.child = child->self;
  item.childGeneration = child->generation;
  slot->items.push_back(std::move(item));
  slot->lastItemStart = at;
  // The length is read now, so a delay or loops given to the child later do not shift entries
  // already placed.
  const float end = at + child->FullDuration();
  // With the end at 3, joining a 1 s tween at 1 leaves 3, while a 4 s one moves it to 5.
  slot->sequenceEnd = moveEnd ? end : std::max(slot->sequenceEnd, end);
  return *this;
}

Sequence& Sequence::PlaceCallback(float at, std::function<void()> callback) {
  TweenSlot* slot = ConfigurableSlot("adding to a sequence");
  if (!slot || !callback) return *this;
  TweenSlot::SequenceItem item;
  item.at = at;
  item.callback = std::move(callback);
  slot->items.push_back(std::move(item));
  slot->lastItemStart = at;
  slot->sequenceEnd = std::max(slot->sequenceEnd, at);
  return *this;
}

}  // namespace engine
