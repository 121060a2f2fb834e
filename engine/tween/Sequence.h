#pragma once
// A timeline of tweens and calls that plays as one tween: chains of moves with callbacks,
// idle animations that loop as a whole. Entries are placed before the sequence starts
// (in the frame it is made); the nested tweens then follow the sequence's time and end
// with it. Made by Tweens::NewSequence.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of everything placed so far.
  Sequence& Append(Tween tween);
  // At the start of the entry placed last, so both play together.
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  friend class Tweens;
  explicit Sequence(const Tween& handle) : Tween(handle) {}
  Sequence& Place(float at, Tween tween, bool moveEnd);
  Sequence& PlaceCallback(float at, std::function<void()> callback);
};

}  // namespace engine
