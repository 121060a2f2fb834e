#pragma once
// A path placed in the scene: its control points live in this object's local space, and
// every query answers in world space through the object's Transform (a world copy of the
// path is rebuilt when the points or the placement change). It also records which of its
// points carry junction nodes.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class SplineNode;

class SplineComputer : public Component {
 public:
  struct NodeLink {
    int pointIndex = 0;
    Ref<SplineNode> node;
  };

  // Shape. Space::Self reads and writes local points; Space::World converts through the
  // Transform.
  int pointCount() const { return _local.pointCount(); }
  std::vector<SplinePoint> GetPoints(Space space = Space::Self) const;
  void SetPoints(std::vector<SplinePoint> points, Space space = Space::Self);
  SplinePoint GetPoint(int index, Space space = Space::Self) const;
  void SetPoint(int index, const SplinePoint& point, Space space = Space::Self);
  bool isClosed() const { return _local.isClosed(); }
  void SetClosed(bool closed) { _local.SetClosed(closed); }
  // Points in the opposite order with their handles exchanged (see SplinePath::Reverse).
  void Reverse() { _local.Reverse(); }
  const SplinePath& localPath() const { return _local; }

  // Rebuilds the world path and its arc-length table now rather than at the next query.
  void Rebuild();
  // Grows whenever the world shape changes (points or placement); followers watch it.
  uint64_t version() const;

  // World-space queries; percents are fractions of the world length.
  double Length() const { return World().Length(); }
  SplineSample Evaluate(double percent) const { return World().Evaluate(percent); }
  glm::vec3 EvaluatePosition(double percent) const { return World().EvaluatePosition(percent); }
  double PercentAtDistance(double distance) const { return World().PercentAtDistance(distance); }
  double DistanceAtPercent(double percent) const { return World().DistanceAtPercent(percent); }
  double GetPointPercent(int pointIndex) const { return World().GetPointPercent(pointIndex); }
  SplineSample Project(const glm::vec3& worldPoint, double from = 0.0, double to = 1.0) const {
    return World().Project(worldPoint, from, to);
  }

  // Junctions on this path's points, in the order they were connected.
  const std::vector<NodeLink>& nodes() const { return _nodes; }
  // The first node on that point, or nullptr.
  SplineNode* GetNode(int pointIndex) const;

  void OnDestroy() override;

 private:
  friend class SplineNode;
  void AttachNode(int pointIndex, SplineNode& node);
  void DetachNode(int pointIndex, const SplineNode& node);
  const SplinePath& World() const;
  SplinePoint ToWorld(const SplinePoint& local) const;
  SplinePoint ToLocal(const SplinePoint& world) const;

  SplinePath _local;
  mutable SplinePath _world;
  mutable uint64_t _worldFromLocal = 0;      // local version the world copy was made from
  mutable uint64_t _worldFromTransform = 0;  // transform version it was made under
  std::vector<NodeLink> _nodes;
};

}  // namespace engine
