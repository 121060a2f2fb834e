/*
 * Holds a path in local space and answers from a world copy that World() remakes when it is stale.
 * Edits go to the local path only; the copy notices them by comparing version numbers at the next
 * query. Nodes are recorded beside the path as links by point index, which SplineNode adds and
 * removes.
 */
#include "engine/spline/SplineComputer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/spline/SplineNode.h"

namespace engine {

SplinePoint SplineComputer::ToWorld(const SplinePoint& p) const {
  const Transform& t = transform();
  SplinePoint w;
  w.position = t.TransformPoint(p.position);
  w.tangentIn = t.TransformPoint(p.tangentIn);
  w.tangentOut = t.TransformPoint(p.tangentOut);
  // A normal is a direction, so it takes the rotation but neither translation nor scale.
  w.normal = t.TransformDirection(p.normal);
  return w;
}

SplinePoint SplineComputer::ToLocal(const SplinePoint& p) const {
  const Transform& t = transform();
  SplinePoint l;
  l.position = t.InverseTransformPoint(p.position);
  l.tangentIn = t.InverseTransformPoint(p.tangentIn);
  l.tangentOut = t.InverseTransformPoint(p.tangentOut);
  l.normal = glm::inverse(t.rotation()) * p.normal;
  return l;
}

std::vector<SplinePoint> SplineComputer::GetPoints(Space space) const {
  if (space == Space::Self) return _local.points();
  return World().points();
}

// World points are converted under the placement of this moment; later moves of the object carry
// them along.
void SplineComputer::SetPoints(std::vector<SplinePoint> points, Space space) {
  if (space == Space::World)
    for (auto& p : points) p = ToLocal(p);
  _local.SetPoints(std::move(points));
}

SplinePoint SplineComputer::GetPoint(int index, Space space) const {
  // An index outside the path gives a default point.
  if (index < 0 || index >= pointCount()) return {};
  return space == Space::Self ? _local.points()[static_cast<size_t>(index)]
                              : World().points()[static_cast<size_t>(index)];
}

void SplineComputer::SetPoint(int index, const SplinePoint& point, Space space) {
  _local.SetPoint(index, space == Space::World ? ToLocal(point) : point);
}

const SplinePath& SplineComputer::World() const {
  // Asking for the version also marks it as read, without which the transform could skip the bump
  // on its next move and the copy would go stale unnoticed.
  const uint64_t placement = transform().version();
  if (_worldFromLocal != _local.version() || _worldFromTransform != placement) {
    std::vector<SplinePoint> world;
    world.reserve(_local.points().size());
    for (const auto& p : _local.points()) world.push_back(ToWorld(p));
    _world.SetSamplesPerSegment(_local.samplesPerSegment());
    _world.SetPoints(std::move(world));
    _world.SetClosed(_local.isClosed());
    _worldFromLocal = _local.version();
    _worldFromTransform = placement;
  }
  return _world;
}

void SplineComputer::Rebuild() { World().Rebuild(); }

// Goes through World(), so a pending change of points or placement is applied before the number is
// taken.
uint64_t SplineComputer::version() const { return World().version(); }

SplineNode* SplineComputer::GetNode(int pointIndex) const {
  for (const auto& link : _nodes)
    if (link.pointIndex == pointIndex)
      if (SplineNode* node = link.node.Get()) return node;
  return nullptr;
}

void SplineComputer::AttachNode(int pointIndex, SplineNode& node) {
  _nodes.push_back({pointIndex, node.RefTo(&node)});
}

void SplineComputer::DetachNode(int pointIndex, const SplineNode& node) {
  std::erase_if(_nodes, [&](const NodeLink& l) { return l.pointIndex == pointIndex && l.node.Raw() == &node; });
}

void SplineComputer::OnDestroy() {
  // Live nodes drop their side of the link first. The loop walks _nodes itself, so ForgetComputer
  // must not detach links from it.
  for (auto& link : _nodes)
    if (SplineNode* node = link.node.Get()) node->ForgetComputer(*this);
  _nodes.clear();
}

}  // namespace engine
