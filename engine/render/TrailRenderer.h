#pragma once
// A ribbon left behind a moving object: the positions of the last `time` seconds (game time),
// drawn facing the camera, widths and colours blended from start (newest) to end (oldest) and
// multiplied by the first material's colour. Positions are recorded only while a renderer
// draws (headless there is nothing to see, so nothing is recorded).
#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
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
  int positionCount() const { return _count; }

  struct Point {
    glm::vec3 position;
    float time;
  };
  static constexpr int kCapacity = 96;
  // The renderer's step: records the object's position at game time `now`, drops expired points.
  void Sample(float now);
  // Points from oldest (0) to newest.
  const Point& point(int i) const { return _points[(_first + i) % kCapacity]; }

  void OnEnable() override;
  void OnDisable() override;
  ~TrailRenderer() override;

 private:
  template <class>
  friend class RenderList;
  std::array<Point, kCapacity> _points{};
  int _first = 0;
  int _count = 0;
  int _renderSlot = -1;
};

}  // namespace engine
