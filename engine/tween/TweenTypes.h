#pragma once
// Small option types shared by tweens and their makers.
namespace engine {

// What a tween does when one loop ends and another follows.
enum class LoopType {
  Restart,      // jump back to the start value
  Yoyo,         // play the next loop backwards
  Incremental,  // carry on from the end value by the same change (endless spins)
};

// How a rotation tween reads its target angles (Euler degrees).
enum class RotateMode {
  Fast,           // to the target angles by the short way on each axis (at most 180 degrees)
  FastBeyond360,  // to the target angles exactly as written, full turns included
  LocalAxisAdd,   // the angles are added to the start rotation about its own axes
};

}  // namespace engine
