#pragma once
// A ribbon left behind a moving object: the positions of the last `time` seconds (game time),
// drawn facing the camera, widths and colours blended from start (newest) to end (oldest) and
// multiplied by the first material's colour. Positions are recorded only while a renderer
// draws (headless there is nothing to see, so nothing is recorded).
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/TimedPointRing.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Component {
 public:
  float time = 0.5f;  // seconds a point lives; 0 shows nothing
  float startWidth = 0.2f;
  float endWidth = 0.f;
  Color startColor = Colors::White;
  Color endColor{1.f, 1.f, 1.f, 0.f};
  float minVertexDistance = 0.05f;
  bool emitting = true;
  std::vector<Material> materials{Material{"Trail", Colors::White, 0.f}};

  // The first material (one is made if the list was emptied).
  Material& material();
  // Forgets every recorded point (pooled objects call it before reuse).
  void Clear();
  int positionCount() const { return _ring.count(); }

  using Point = TimedPoint;
  static constexpr int kCapacity = 96;
  // The renderer's step: records the object's position at game time `now`, drops expired points.
  void Sample(float now);
  // Points from oldest (0) to newest.
  const Point& point(int i) const { return _ring.point(i); }

  void OnEnable() override;
  void OnDisable() override;
  ~TrailRenderer() override;

 private:
  template <class>
  friend class RenderList;
  TimedPointRing<kCapacity> _ring;
  int _renderSlot = -1;
};

}  // namespace engine
