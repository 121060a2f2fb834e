/*
 * Keeps a node's list of path points in step with what the paths record about that node. Adding or
 * removing a connection changes the list first and then tells the path, and destroying the node
 * detaches it from each path still alive. ForgetComputer changes the list alone.
 */
#include "engine/spline/SplineNode.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/spline/SplineComputer.h"

namespace engine {

void SplineNode::AddConnection(SplineComputer& computer, int pointIndex) {
  if (pointIndex < 0) {
    Log::Warning("SplineNode: ignored connection to point " + std::to_string(pointIndex));
    return;
  }
  // Keeping each pair unique lets RemoveConnection undo one attach with one detach.
  if (HasConnection(computer, pointIndex)) return;
  _connections.push_back({computer.RefTo(&computer), pointIndex});
  computer.AttachNode(pointIndex, *this);
}

void SplineNode::RemoveConnection(SplineComputer& computer, int pointIndex) {
  const auto before = _connections.size();
  std::erase_if(_connections, [&](const Connection& c) {
    return c.computer.Get() == &computer && c.pointIndex == pointIndex;
  });
  if (_connections.size() != before) computer.DetachNode(pointIndex, *this);
}

bool SplineNode::HasConnection(const SplineComputer& computer, int pointIndex) const {
  return std::any_of(_connections.begin(), _connections.end(), [&](const Connection& c) {
    return c.computer.Get() == &computer && c.pointIndex == pointIndex;
  });
}

void SplineNode::ForgetComputer(const SplineComputer& computer) {
  // Raw is compared because Get reads null once the path is destroyed.
  std::erase_if(_connections, [&](const Connection& c) { return c.computer.Raw() == &computer; });
}

void SplineNode::OnDestroy() {
  for (auto& c : _connections)
    if (SplineComputer* computer = c.computer.Get()) computer->DetachNode(c.pointIndex, *this);
  _connections.clear();
}

}  // namespace engine
