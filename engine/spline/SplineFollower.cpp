/*
 * Moves its object along a SplineComputer and reports the nodes it passes. Update turns speed into
 * distance, Travel turns that into a new percent and the list of nodes on the way, and Place puts
 * the object there. Events are raised after Place, so handlers see the new position. Handlers may
 * move the follower themselves; SetSpline and SetPercent count such jumps in _jumps, which Travel
 * checks before going on.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineNode.h"
#include "engine/time/Time.h"

namespace engine {

void SplineFollower::Awake() { _passed.reserve(8); }

void SplineFollower::Start() {
  if (spline()) Place();
}

void SplineFollower::Update() {
  SplineComputer* path = spline();
  if (!path) return;
  const float dt = Time::deltaTime();
  if (follow && followSpeed != 0.f && dt > 0.f) Travel(*path, static_cast<double>(followSpeed) * dt);
  // Stay on the path when it was regenerated or moved, moving or not.
  if (SplineComputer* now = spline(); now && now->version() != _placedVersion) Place();
}

// The percent is kept, so the object lands at the same fraction of the new path. With nullptr it
// stays where it is.
void SplineFollower::SetSpline(SplineComputer* path) {
  _spline = path ? path->RefTo(path) : Ref<SplineComputer>();
  ++_jumps;
  Place();
}

void SplineFollower::SetPercent(double percent, bool checkTriggers) {
  // A NaN would pass through the clamp, as its comparisons are all false, and stay in _percent.
  if (!std::isfinite(percent)) {
    Log::Warning("SplineFollower: ignored percent that is not a number");
    return;
  }
  const double old = _percent;
  _percent = ClipPercent(percent);
  ++_jumps;
  Place();
  SplineComputer* path = spline();
  if (!checkTriggers || !path) return;
  // Rare and explicit, so its own list: a handler may call this while _passed is raised.
  std::vector<SplineNodePass> passed;
  // The jump counts as a straight run from the old percent to the new, without wrapping: from 0.8
  // to 0.2 it reports the nodes between them in falling order.
  CollectNodes(*path, old, _percent, false, passed);
  if (!passed.empty()) onNode.Raise(passed);
}

void SplineFollower::SetClipRange(double from, double to) {
  if (!std::isfinite(from) || !std::isfinite(to)) {
    Log::Warning("SplineFollower: ignored clip range that is not a number");
    return;
  }
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  if (from > to) {
    Log::Warning("SplineFollower: clip range from " + std::to_string(from) + " past to " + std::to_string(to) +
                 ", swapped");
    std::swap(from, to);
  }
  _clipFrom = from;
  _clipTo = to;
  _percent = ClipPercent(_percent);
  Place();
}

// std::clamp needs its lower bound not above the upper, which is why SetClipRange swaps a reversed
// pair.
double SplineFollower::ClipPercent(double percent) const { return std::clamp(percent, _clipFrom, _clipTo); }

void SplineFollower::Rebuild() {
  if (SplineComputer* path = spline()) path->Rebuild();
  Place();
}

void SplineFollower::Place() {
  SplineComputer* path = spline();
  if (!path) return;
  _result = path->Evaluate(_percent);
  // Recorded so that Update places again only when the path's shape or placement has changed
  // since.
  _placedVersion = path->version();
  transform().SetPositionAndRotation(_result.position, LookRotation(_result.forward, glm::vec3(0, 1, 0)));
}

// The start is left out unless includeStart is set, and the end is counted. Steps 0.2 to 0.5 and
// 0.5 to 0.7 therefore report a node at 0.5 once, in the first step.
void SplineFollower::CollectNodes(SplineComputer& path, double from, double to, bool includeStart,
                                  std::vector<SplineNodePass>& out) const {
  if (from == to && !includeStart) return;
  const bool forward = to >= from;
  const size_t first = out.size();
  const int count = path.pointCount();
  for (const auto& link : path.nodes()) {
    SplineNode* node = link.node.Get();
    // A link can point past the end once the path has fewer points.
    if (!node || link.pointIndex >= count) continue;
    const double p = path.GetPointPercent(link.pointIndex);
    const bool inside = forward ? ((includeStart ? p >= from : p > from) && p <= to)
                                : ((includeStart ? p <= from : p < from) && p >= to);
    if (inside) out.push_back({node, &path, link.pointIndex, p});
  }
  // Only the part added by this call is sorted. A wrapped step from 0.9 to 0.1 must keep 0.95
  // ahead of 0.05.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [forward](const SplineNodePass& a, const SplineNodePass& b) {
              return forward ? a.percent < b.percent : a.percent > b.percent;
            });
}

// distance is in world units and negative for going back. On a path of length 20, a distance of 5
// is a delta of 0.25.
void SplineFollower::Travel(SplineComputer& path, double distance) {
  const double length = path.Length();
  const double span = _clipTo - _clipFrom;
  if (length <= 0.0 || span <= 0.0 || !std::isfinite(distance)) return;
  double delta = distance / length;
  const bool forward = delta > 0.0;
  _passed.clear();
  bool reachedEnd = false;
  double target = _percent;

  if (wrapMode == SplineWrapMode::Default) {
    target = std::clamp(_percent + delta, _clipFrom, _clipTo);
    CollectNodes(path, _percent, target, false, _passed);
    // True only in the step that arrives, so a follower resting at the end does not raise the
    // event each frame.
    reachedEnd = forward ? (target >= _clipTo && _percent < _clipTo) : (target <= _clipFrom && _percent > _clipFrom);
  } else {
    // Only an absurd speed laps more than twice in one step: keep the place, report each
    // node at most a few times.
    if (std::fabs(delta) > 2.0 * span) delta = std::fmod(delta, span) + (forward ? span : -span);
    double at = _percent;
    double remaining = delta;
    bool includeStart = false;  // the point we stand on was reported when we reached it
    if (forward) {
      // With the full range, 0.9 plus 0.3 collects up to 1, leaves 0.2 and goes on from 0. Landing
      // exactly on _clipTo does not wrap yet; the next step forward does, and reports the end
      // then.
      while (at + remaining > _clipTo) {
        CollectNodes(path, at, _clipTo, includeStart, _passed);
        remaining -= _clipTo - at;
        at = _clipFrom;
        includeStart = true;
        reachedEnd = true;
      }
    } else {
      while (at + remaining < _clipFrom) {
        CollectNodes(path, at, _clipFrom, includeStart, _passed);
        remaining += at - _clipFrom;
        at = _clipTo;
        includeStart = true;
        reachedEnd = true;
      }
    }
    // The clamp catches rounding left over from the subtractions above.
    target = std::clamp(at + remaining, _clipFrom, _clipTo);
    CollectNodes(path, at, target, includeStart, _passed);
  }

  _percent = target;
  Place();

  const uint64_t jumps = _jumps;
  if (!_passed.empty()) {
    onNode.Raise(_passed);
    if (_jumps != jumps) return;  // a handler moved us: the rest belongs to the old place
  }
  // However many wraps the step made, the end event is raised once, after the nodes.
  if (!reachedEnd) return;
  if (forward)
    onEndReached.Raise(_clipTo);
  else
    onBeginningReached.Raise(_clipFrom);
}

}  // namespace engine
