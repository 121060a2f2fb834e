#pragma once
// Moves its own object along a SplineComputer: a percent (0..1 of the path's length) that
// advances by followSpeed units per second of scaled time (negative runs backwards), so it
// stands still at time scale 0. Each Update places the object on the path, facing along it
// with world up. Passing a junction node's point raises onNode with every node passed in
// that step, in travel order; reaching an end raises onEndReached / onBeginningReached.
// A handler may put the follower on another path or percent (that is how junctions are
// taken); the rest of that step's events are then dropped, since they belong to the old
// place. SetPercent and SetSpline never take a junction by themselves.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineEvent.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class SplineComputer;
class SplineNode;

// One node point passed in a step; the pointers are valid while the event runs.
struct SplineNodePass {
  SplineNode* node = nullptr;
  SplineComputer* computer = nullptr;  // the path the follower was on
  int pointIndex = 0;
  double percent = 0.0;  // where that point is on the path
};

enum class SplineWrapMode {
  Default,  // stop at the end of the clip range and raise the end event once
  Loop,     // carry on from the other end; the end event is raised on each wrap
};

class SplineFollower : public Component {
 public:
  float followSpeed = 1.f;  // units per second along the path
  bool follow = true;       // motion on/off; off leaves the object where it is
  SplineWrapMode wrapMode = SplineWrapMode::Default;

  SplineComputer* spline() const { return _spline.Get(); }
  // Puts the follower on another path, keeping its percent (clipped), and places it at once.
  void SetSpline(SplineComputer* spline);

  double percent() const { return _percent; }
  // Jumps to a percent (clipped to the clip range) and places the object at once. With
  // checkTriggers, nodes between the old and new percent raise onNode (no wrap-around).
  void SetPercent(double percent, bool checkTriggers = false);

  // The part of the path the follower keeps to; 0..1 and from <= to.
  double clipFrom() const { return _clipFrom; }
  double clipTo() const { return _clipTo; }
  void SetClipRange(double from, double to);
  double ClipPercent(double percent) const;

  // The place last applied to the object.
  const SplineSample& result() const { return _result; }
  // Re-reads the path at the current percent and places the object now (after the path
  // was changed, instead of waiting for the next Update).
  void Rebuild();

  SplineEvent<const std::vector<SplineNodePass>&> onNode;
  SplineEvent<double> onEndReached;        // argument: the percent of the end reached
  SplineEvent<double> onBeginningReached;  // the same, running backwards

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Travel(SplineComputer& spline, double distance);
  // Appends the nodes at percents in the span from `from` to `to` (either direction);
  // the starting end counts only when includeStart.
  void CollectNodes(SplineComputer& spline, double from, double to, bool includeStart,
                    std::vector<SplineNodePass>& out) const;
  void Place();

  Ref<SplineComputer> _spline;
  double _percent = 0.0;
  double _clipFrom = 0.0;
  double _clipTo = 1.0;
  SplineSample _result;
  uint64_t _placedVersion = 0;   // path version the object was last placed on
  uint64_t _jumps = 0;           // grows on every SetPercent/SetSpline, so a handler's move is seen
  std::vector<SplineNodePass> _passed;  // reused every step
};

}  // namespace engine
