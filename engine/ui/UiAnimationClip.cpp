/*
 * Holds the table of ready-made clips and computes the pose of a clip at a given time. Sample
 * folds looping time into the clip, finds the two keys around it and blends them with the later
 * key's ease. It keeps no playback state, so one clip can serve many callers at once.
 */
#include "engine/ui/UiAnimationClip.h"

#include <cmath>

namespace engine {
namespace {

UiPose Pose(float scale, float alpha = 1.f, glm::vec2 offset = glm::vec2(0.f)) { return {offset, glm::vec2(scale), alpha}; }
UiPose Squash(float sx, float sy, float up = 0.f) { return {{0.f, up}, {sx, sy}, 1.f}; }

UiPose Mix(const UiPose& a, const UiPose& b, float t) {
  return {a.offset + (b.offset - a.offset) * t, a.scale + (b.scale - a.scale) * t, a.alpha + (b.alpha - a.alpha) * t};
}

const std::vector<UiAnimationClip>& Library() {
  // Built on first use and kept until exit, so the pointers handed out by BuiltIn stay valid while
  // an animator holds them.
  static const std::vector<UiAnimationClip> clips = {
      {"Idle", {{0.f, Pose(1.f)}}},
      {"New State", {{0.f, Pose(1.f)}}},
      // Plays at every change of the counter, once a second with income: a small swell that
      // keeps full opacity, or the counter reads as blinking.
      {"MoneyFade", {{0.f, Pose(1.f)}, {0.06f, Pose(1.05f), Ease::OutQuad}, {0.3f, Pose(1.f), Ease::OutCubic}}},
      {"Free Button",
       {{0.f, Pose(0.2f, 0.f)},
        {0.25f, Pose(1.08f), Ease::OutBack},
        {0.35f, Pose(1.f), Ease::InOutSine},
        {0.95f, Pose(1.06f), Ease::InOutSine},
        {1.55f, Pose(1.f), Ease::InOutSine}},
       true,
       0.35f},
      {"Pulse", {{0.f, Pose(1.f)}, {0.12f, Pose(1.15f), Ease::OutQuad}, {0.3f, Pose(1.f), Ease::InOutQuad}}},
      {"FadeIn", {{0.f, Pose(0.85f, 0.f)}, {0.25f, Pose(1.f), Ease::OutBack}}},
      {"FadeOut", {{0.f, Pose(1.f)}, {0.25f, Pose(0.9f, 0.f), Ease::InQuad}}},
      {"Jump",
       {{0.f, Pose(1.f)},
        {0.1f, Squash(1.1f, 0.88f), Ease::OutQuad},
        {0.26f, Squash(0.94f, 1.08f, 26.f), Ease::OutQuad},
        {0.42f, Squash(1.f, 1.f), Ease::InQuad},
        {0.49f, Squash(1.06f, 0.93f), Ease::OutQuad},
        {0.56f, Pose(1.f), Ease::OutQuad}}},
  };
  return clips;
}

}  // namespace

UiPose UiAnimationClip::Sample(float t) const {
  if (keys.empty()) return {};
  const float end = length();
  // "Free Button" has length 1.55 and loopStart 0.35, so t = 2.0 becomes 0.35 + fmod(1.65, 1.2) =
  // 0.8. Its keys at 0.35 and 1.55 share one pose, which hides the jump back. Requiring end >
  // loopStart keeps fmod from dividing by zero.
  if (loop && t > end && end > loopStart) t = loopStart + std::fmod(t - loopStart, end - loopStart);
  if (t <= keys.front().time) return keys.front().pose;
  for (size_t i = 1; i < keys.size(); ++i) {
    const UiKey& a = keys[i - 1];
    const UiKey& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      // "Pulse" at 0.21 is halfway from 0.12 to 0.3, so InOutQuad gives 0.5 and a scale of 1.075.
      return Mix(a.pose, b.pose, span > 0.f ? EaseValue(b.ease, (t - a.time) / span) : 1.f);
    }
  }
  return keys.back().pose;
}

const UiAnimationClip* UiAnimationClip::BuiltIn(std::string_view name) {
  for (const UiAnimationClip& clip : Library())
    if (clip.name == name) return &clip;
  return nullptr;
}

}  // namespace engine
