#pragma once
// A named interface animation: poses at moments, eased between. A looping clip plays from its
// start once, then repeats from loopStart to its end (an entrance followed by an idle loop);
// one that does not loop holds its last pose.
//
// The built-in clips, by the names callers play:
//   "Idle", "New State"  the rest pose
//   "MoneyFade"          a counter that changed: a slight swell at full opacity, back in 0.3 s
//   "Free Button"        pops in, then breathes gently for as long as it is shown
//   "Pulse"              one beat: up to 1.15 and back in 0.3 s
//   "FadeIn", "FadeOut"  in (from slightly small) / out over 0.25 s; FadeOut stays invisible
//   "Jump"               squash, hop up and land in 0.56 s
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiKey.h"

namespace engine {

struct UiAnimationClip {
  std::string name;
  std::vector<UiKey> keys;  // by time; the first at 0
  bool loop = false;
  float loopStart = 0.f;

  float length() const { return keys.empty() ? 0.f : keys.back().time; }
  // The pose at t seconds into the clip's timeline (loops folded in).
  UiPose Sample(float t) const;

  static const UiAnimationClip* BuiltIn(std::string_view name);
};

}  // namespace engine
