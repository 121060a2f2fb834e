/*
 * Turns Bézier control points into a curve that can be queried by travelled distance. Setters only
 * mark the table stale and raise the version; the next query of length or place rebuilds it
 * through EnsureBuilt, and the private helpers rely on that having happened. A query turns percent
 * into distance, UAtDistance turns distance into u (segment index plus Bézier parameter), and
 * EvaluateAt reads the curve there. Project repeats the last two steps to find the nearest place.
 * Const queries may therefore write the mutable table.
 */
#include "engine/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Five-point Gauss-Legendre rule on [-1, 1]: exact enough for the speed of a cubic over a
// thirty-second of a segment, so the table's distances are true arc lengths.
constexpr double kGaussX[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                               0.9061798459386640};
// The weights sum to 2, the width of [-1, 1], so Rebuild multiplies its sum by half the piece's
// width.
constexpr double kGaussW[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};

glm::vec3 BezierPosition(const glm::vec3& p0, const glm::vec3& h0, const glm::vec3& h1, const glm::vec3& p1, float t) {
  const float s = 1.f - t;
  return s * s * s * p0 + 3.f * s * s * t * h0 + 3.f * s * t * t * h1 + t * t * t * p1;
}

glm::vec3 BezierDerivative(const glm::vec3& p0, const glm::vec3& h0, const glm::vec3& h1, const glm::vec3& p1,
                           float t) {
  const float s = 1.f - t;
  return 3.f * s * s * (h0 - p0) + 6.f * s * t * (h1 - h0) + 3.f * t * t * (p1 - h1);
}

glm::vec3 Perpendicular(const glm::vec3& forward) {
  // World up serves as helper until forward is almost vertical; there the subtraction would leave
  // close to nothing to normalize, so the x axis takes over.
  const glm::vec3 helper = std::fabs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(helper - forward * glm::dot(helper, forward));
}

}  // namespace

SplinePath::SplinePath(std::vector<SplinePoint> points, bool closed) : _points(std::move(points)), _closed(closed) {}

void SplinePath::SetPoints(std::vector<SplinePoint> points) {
  _points = std::move(points);
  Changed();
}

void SplinePath::SetPoint(int index, const SplinePoint& point) {
  if (index < 0 || index >= pointCount()) return;
  _points[static_cast<size_t>(index)] = point;
  Changed();
}

void SplinePath::SetClosed(bool closed) {
  if (closed == _closed) return;
  _closed = closed;
  Changed();
}

// Three points show both cases: points 0 and 2 change places and exchange their handles, while the
// middle one stays and only exchanges handles.
void SplinePath::Reverse() {
  const size_t n = _points.size();
  for (size_t i = 0; i < n / 2; ++i) {
    SplinePoint& a = _points[i];
    SplinePoint& b = _points[n - 1 - i];
    std::swap(a, b);
    std::swap(a.tangentIn, a.tangentOut);
    std::swap(b.tangentIn, b.tangentOut);
  }
  if (n % 2 == 1) std::swap(_points[n / 2].tangentIn, _points[n / 2].tangentOut);
  Changed();
}

void SplinePath::SetSamplesPerSegment(int samples) {
  samples = std::clamp(samples, 4, 1024);
  if (samples == _samplesPerSegment) return;
  _samplesPerSegment = samples;
  Changed();
}

void SplinePath::Changed() {
  _dirty = true;
  ++_version;
}

int SplinePath::SegmentCount() const {
  const int n = pointCount();
  if (n < 2) return 0;
  int segments = n - 1;
  // A closed path whose ends are apart needs the segment that joins them.
  if (_closed && glm::length(_points.back().position - _points.front().position) > 1e-5f) ++segments;
  return segments;
}

// Walks every segment in equal parameter steps and adds up arc length; three segments of 32
// samples give 97 entries.
void SplinePath::Rebuild() const {
  _dirty = false;
  const int n = pointCount();
  const int segments = SegmentCount();
  _segmentCount = segments;
  _table.clear();
  _pointDistance.assign(static_cast<size_t>(n), 0.0);
  _length = 0.0;
  if (segments == 0) {
    // A lone entry keeps the table from being empty when there is no segment to walk.
    _table.push_back({0.0, 0.0, 0.0, 0.0, n > 0 ? _points[0].position : glm::vec3(0.f)});
    return;
  }
  _table.reserve(static_cast<size_t>(segments * _samplesPerSegment + 1));
  _table.push_back({0.0, 0.0, 0.0, 0.0, _points[0].position});
  double distance = 0.0;
  const double step = 1.0 / _samplesPerSegment;
  for (int s = 0; s < segments; ++s) {
    _pointDistance[static_cast<size_t>(s)] = distance;
    const SplinePoint& a = _points[static_cast<size_t>(s)];
    const SplinePoint& b = _points[static_cast<size_t>((s + 1) % n)];
    auto speed = [&](double t) {
      return static_cast<double>(
          glm::length(BezierDerivative(a.position, a.tangentOut, b.tangentIn, b.position, static_cast<float>(t))));
    };
    // A joint's entry belongs to two segments, and handles of different lengths give different
    // speeds on either side. Its speedIn came from the segment before; speedOut is replaced here
    // by the new segment's starting speed.
    _table.back().speedOut = speed(0.0);
    for (int j = 1; j <= _samplesPerSegment; ++j) {
      const double half = step * 0.5;
      const double mid = (j - 1) * step + half;
      double piece = 0.0;
      for (int g = 0; g < 5; ++g) piece += kGaussW[g] * speed(mid + half * kGaussX[g]);
      distance += piece * half;
      const double t1 = j * step;
      const double speedHere = speed(t1);
      _table.push_back({distance, s + t1, speedHere, speedHere,
                        BezierPosition(a.position, a.tangentOut, b.tangentIn, b.position, static_cast<float>(t1))});
    }
  }
  // With a closing segment the loop has already stored the last point's distance, as that
  // segment's start; otherwise the last point lies at the full length.
  if (segments == n - 1) _pointDistance[static_cast<size_t>(n - 1)] = distance;
  _length = distance;
}

double SplinePath::Length() const {
  EnsureBuilt();
  return _length;
}

double SplinePath::UAtDistance(double distance) const {
  if (_length <= 0.0) return 0.0;
  distance = std::clamp(distance, 0.0, _length);
  auto it = std::lower_bound(_table.begin(), _table.end(), distance,
                             [](const TableEntry& e, double d) { return e.distance < d; });
  if (it == _table.begin()) return it->u;
  if (it == _table.end()) return _table.back().u;
  const TableEntry& b = *it;
  const TableEntry& a = *(it - 1);
  const double span = b.distance - a.distance;
  if (span <= 0.0) return a.u;
  const double x = (distance - a.distance) / span;
  const double du = b.u - a.u;
  // The parameter as a cubic Hermite curve of distance, its slopes the inverse speeds at
  // both samples: far closer to the true arc-length inverse than a straight line. A handle
  // lying on its point stops the curve (speed 0), where the straight line has to do.
  const double lowSpeed = 1e-3 * span / du;
  if (a.speedOut < lowSpeed || b.speedIn < lowSpeed) return a.u + x * du;
  // x runs from 0 to 1 across the stretch, so the inverse speeds are scaled by span. At constant
  // speed both slopes equal du and the cubic becomes the straight line.
  const double m0 = span / a.speedOut;
  const double m1 = span / b.speedIn;
  const double x2 = x * x;
  const double x3 = x2 * x;
  const double u = a.u * (2 * x3 - 3 * x2 + 1) + m0 * (x3 - 2 * x2 + x) + b.u * (-2 * x3 + 3 * x2) + m1 * (x3 - x2);
  // Steep end slopes can push the cubic past its ends; the clamp keeps u between the two samples.
  return std::clamp(u, a.u, b.u);
}

void SplinePath::EvaluateAt(double u, glm::vec3& position, glm::vec3& derivative, glm::vec3& normal) const {
  const int n = pointCount();
  // On a three-segment path u = 3 is the very end: floor gives 3, the clamp makes it segment 2,
  // and t becomes 1. Needs at least one segment.
  const int s = std::clamp(static_cast<int>(std::floor(u)), 0, _segmentCount - 1);
  const float t = static_cast<float>(std::clamp(u - s, 0.0, 1.0));
  const SplinePoint& a = _points[static_cast<size_t>(s)];
  const SplinePoint& b = _points[static_cast<size_t>((s + 1) % n)];
  position = BezierPosition(a.position, a.tangentOut, b.tangentIn, b.position, t);
  derivative = BezierDerivative(a.position, a.tangentOut, b.tangentIn, b.position, t);
  // A handle lying on its point gives no direction at the very end: use the chord.
  if (glm::length(derivative) < 1e-7f) derivative = b.position - a.position;
  normal = a.normal + (b.normal - a.normal) * t;
}

SplineSample SplinePath::SampleAtDistance(double distance) const {
  SplineSample sample;
  const int n = pointCount();
  if (n == 0) return sample;
  if (_segmentCount == 0) {
    const SplinePoint& p = _points[0];
    sample.position = p.position;
    const glm::vec3 out = p.tangentOut - p.position;
    if (glm::length(out) > 1e-7f) sample.forward = glm::normalize(out);
  } else {
    glm::vec3 derivative, normal;
    EvaluateAt(UAtDistance(distance), sample.position, derivative, normal);
    if (glm::length(derivative) > 1e-12f) sample.forward = glm::normalize(derivative);
    sample.up = normal;
    sample.percent = _length > 0.0 ? std::clamp(distance / _length, 0.0, 1.0) : 0.0;
  }
  // Removes the part of up that runs along forward. If both are (0, 1, 0) nothing is left, and
  // Perpendicular gives (1, 0, 0).
  const glm::vec3 up = sample.up - sample.forward * glm::dot(sample.up, sample.forward);
  sample.up = glm::length(up) > 1e-5f ? glm::normalize(up) : Perpendicular(sample.forward);
  return sample;
}

SplineSample SplinePath::Evaluate(double percent) const {
  EnsureBuilt();
  if (std::isnan(percent)) percent = 0.0;
  return SampleAtDistance(std::clamp(percent, 0.0, 1.0) * _length);
}

glm::vec3 SplinePath::EvaluatePosition(double percent) const { return Evaluate(percent).position; }

double SplinePath::PercentAtDistance(double distance) const {
  EnsureBuilt();
  if (_length <= 0.0 || std::isnan(distance)) return 0.0;
  return std::clamp(distance / _length, 0.0, 1.0);
}

double SplinePath::DistanceAtPercent(double percent) const {
  EnsureBuilt();
  if (std::isnan(percent)) return 0.0;
  return std::clamp(percent, 0.0, 1.0) * _length;
}

double SplinePath::GetPointPercent(int index) const {
  EnsureBuilt();
  if (index < 0 || index >= pointCount() || _length <= 0.0) return 0.0;
  // Four equal sides, the last one a closing segment, put the points at 0, 0.25, 0.5 and 0.75, so
  // the last point is not at 1.
  return _pointDistance[static_cast<size_t>(index)] / _length;
}

SplineSample SplinePath::Project(const glm::vec3& point, double from, double to) const {
  EnsureBuilt();
  if (std::isnan(from)) from = 0.0;
  if (std::isnan(to)) to = 1.0;
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  // Bounds in the wrong order are exchanged, so a range never wraps around the joint of a closed
  // path.
  if (from > to) std::swap(from, to);
  if (_length <= 0.0) return Evaluate(0.0);
  const double lo = from * _length;
  const double hi = to * _length;
  auto squared = [&](double d) {
    glm::vec3 position, derivative, normal;
    EvaluateAt(UAtDistance(d), position, derivative, normal);
    const glm::vec3 delta = position - point;
    return glm::dot(delta, delta);
  };

  // Coarse: the nearest table sample inside the range, or one of the range's ends.
  double best = lo;
  float bestSquared = static_cast<float>(squared(lo));
  // Both ends are tried because a narrow range may hold no table sample.
  const float hiSquared = static_cast<float>(squared(hi));
  if (hiSquared < bestSquared) {
    best = hi;
    bestSquared = hiSquared;
  }
  size_t bestIndex = 0;
  for (size_t i = 0; i < _table.size(); ++i) {
    const TableEntry& e = _table[i];
    if (e.distance < lo || e.distance > hi) continue;
    const glm::vec3 delta = e.position - point;
    const float sq = glm::dot(delta, delta);
    if (sq < bestSquared) {
      bestSquared = sq;
      best = e.distance;
      bestIndex = i;
    }
  }
  // Index 0 means a range end is still the best, so the first sample at or after it becomes the
  // middle of the stretch to refine.
  if (bestIndex == 0) {
    auto it = std::lower_bound(_table.begin(), _table.end(), best,
                               [](const TableEntry& e, double d) { return e.distance < d; });
    bestIndex = static_cast<size_t>(std::min<std::ptrdiff_t>(it - _table.begin(), std::ssize(_table) - 1));
  }

  // Refine: golden-section search over the stretch between the neighbouring samples.
  double a = std::max(lo, _table[bestIndex > 0 ? bestIndex - 1 : 0].distance);
  double b = std::min(hi, _table[std::min(bestIndex + 1, _table.size() - 1)].distance);
  if (best < a) a = best;
  if (best > b) b = best;
  // Two inner probes split the stretch, and each round drops the part beyond the worse one. From 0
  // to 1 they sit at 0.382 and 0.618; when the first is nearer, the stretch becomes 0 to 0.618,
  // where 0.382 is already the second probe, so only 0.236 needs evaluating.
  constexpr double kInvPhi = 0.6180339887498949;
  double c = b - (b - a) * kInvPhi;
  double d = a + (b - a) * kInvPhi;
  double fc = squared(c);
  double fd = squared(d);
  for (int i = 0; i < 40 && b - a > 1e-9 * _length; ++i) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - (b - a) * kInvPhi;
      fc = squared(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + (b - a) * kInvPhi;
      fd = squared(d);
    }
  }
  double found = (a + b) * 0.5;
  // The search expects a single dip in the stretch; with several it may settle in a worse one, and
  // then the coarse result stands.
  if (squared(best) < squared(found)) found = best;
  return SampleAtDistance(found);
}

}  // namespace engine
