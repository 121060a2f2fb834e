#pragma once
// A cubic Bézier path through control points, open or closed, with an arc-length table so
// that a percent is a fraction of the path's length: equal steps of percent are equal
// distances along the curve. The table is rebuilt on the first query after a change (or at
// once by Rebuild), so queries on an unchanged path never allocate.
//
// Segment i runs from point i (its tangentOut handle) to point i + 1 (its tangentIn handle).
// A closed path whose last point sits on its first (as the ellipse primitive makes it) has
// no extra segment; a closed path whose ends are apart gets one from the last point back
// to the first.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class SplinePath {
 public:
  SplinePath() = default;
  explicit SplinePath(std::vector<SplinePoint> points, bool closed = false);

  const std::vector<SplinePoint>& points() const { return _points; }
  int pointCount() const { return static_cast<int>(_points.size()); }
  bool isClosed() const { return _closed; }
  void SetPoints(std::vector<SplinePoint> points);
  void SetPoint(int index, const SplinePoint& point);
  void SetClosed(bool closed);
  // Points in the opposite order, each point's two handles exchanged, so the same curve is
  // travelled the other way.
  void Reverse();

  // Samples per Bézier segment of the arc-length table (at least 4).
  int samplesPerSegment() const { return _samplesPerSegment; }
  void SetSamplesPerSegment(int samples);

  // Builds the arc-length table now.
  void Rebuild() const;
  // Grows on every change of the shape.
  uint64_t version() const { return _version; }

  double Length() const;
  // Percent is clamped to 0..1.
  SplineSample Evaluate(double percent) const;
  glm::vec3 EvaluatePosition(double percent) const;
  double PercentAtDistance(double distance) const;
  double DistanceAtPercent(double percent) const;
  // Percent at which the path passes control point `index` (0 for a bad index).
  double GetPointPercent(int index) const;
  // The nearest place on the path to `point` between percents from and to: the table's
  // samples find the nearest stretch, then a search along it refines the place.
  SplineSample Project(const glm::vec3& point, double from = 0.0, double to = 1.0) const;

 private:
  struct TableEntry {
    double distance;  // from the start of the path
    double u;         // segment index + Bézier parameter within it
    double speedIn;   // |dB/dt| at this sample, arriving (end of the stretch before it)
    double speedOut;  // |dB/dt| at this sample, leaving (start of the stretch after it)
    glm::vec3 position;
  };

  int SegmentCount() const;
  void EnsureBuilt() const { if (_dirty) Rebuild(); }
  void Changed();
  double UAtDistance(double distance) const;
  void EvaluateAt(double u, glm::vec3& position, glm::vec3& derivative, glm::vec3& normal) const;
  SplineSample SampleAtDistance(double distance) const;

  std::vector<SplinePoint> _points;
  bool _closed = false;
  int _samplesPerSegment = 32;
  uint64_t _version = 1;

  mutable bool _dirty = true;
  mutable std::vector<TableEntry> _table;
  mutable std::vector<double> _pointDistance;
  mutable double _length = 0.0;
  mutable int _segmentCount = 0;
};

}  // namespace engine
