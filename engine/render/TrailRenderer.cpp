/*
 * Records the object's path into the point ring and keeps the trail in the render list while it is
 * enabled.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderList.h"
#include "engine/scene/Transform.h"

namespace engine {

Material& TrailRenderer::material() {
  if (materials.empty()) materials.push_back(Material{"Trail", Colors::White, 0.f});
  return materials.front();
}

void TrailRenderer::Clear() { _ring.Clear(); }

void TrailRenderer::Sample(float now) {
  // Expiry runs before the emitting check, so a trail that stops emitting still fades out.
  _ring.Expire(now, time);
  if (!emitting || time <= 0.f) return;
  _ring.Add(transform().position(), now, minVertexDistance);
}

void TrailRenderer::OnEnable() { RenderList<TrailRenderer>::Add(this); }
void TrailRenderer::OnDisable() { RenderList<TrailRenderer>::Remove(this); }
TrailRenderer::~TrailRenderer() { RenderList<TrailRenderer>::Remove(this); }

}  // namespace engine
