#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/render/RenderList.h"
#include "engine/scene/Transform.h"

namespace engine {

Material& TrailRenderer::material() {
  if (materials.empty()) materials.push_back(Material{"Trail", Colors::White, 0.f});
  return materials.front();
}

void TrailRenderer::Clear() {
  _first = 0;
  _count = 0;
}

void TrailRenderer::Sample(float now) {
  while (_count > 0 && (now - point(0).time > time || now < point(0).time)) {
    _first = (_first + 1) % kCapacity;
    --_count;
  }
  if (!emitting || time <= 0.f) return;
  const glm::vec3 here = transform().position();
  if (_count >= 2) {
    // The newest point follows the object; a new one is kept once it is far enough from the last kept.
    Point& head = _points[(_first + _count - 1) % kCapacity];
    const Point& previous = point(_count - 2);
    if (glm::distance(previous.position, head.position) < minVertexDistance) {
      head = {here, now};
      return;
    }
  }
  if (_count == kCapacity) {
    _first = (_first + 1) % kCapacity;
    --_count;
  }
  _points[(_first + _count) % kCapacity] = {here, now};
  ++_count;
}

void TrailRenderer::OnEnable() { RenderList<TrailRenderer>::Add(this); }
void TrailRenderer::OnDisable() { RenderList<TrailRenderer>::Remove(this); }
TrailRenderer::~TrailRenderer() { RenderList<TrailRenderer>::Remove(this); }

}  // namespace engine
