#pragma once
// Reads and writes what a tween animates: fixes its start and change when it starts,
// and writes the value of a moment of a loop. The timing lives in TweenManager.
#include "engine/tween/TweenSlot.h"

namespace engine {

class TweenTargets {
 public:
  // Reads the start value and works out the change (and, for speed-based tweens, the
  // duration). Called once, when the delay is over.
  static void Startup(TweenSlot& slot);
  // Writes the value at eased progress of linear progress u of loop loopIndex.
  static void ApplyAt(TweenSlot& slot, int loopIndex, float u);
  // Incremental loops: the next loops start where the passed ones ended.
  static void Advance(TweenSlot& slot, int loopsPassed);
  // Back to the start of the first loop (a sequence restarting); writes that value.
  static void Rewind(TweenSlot& slot);
};

}  // namespace engine
