/*
 * Builds each trail as a strip of quads whose width lies across both the trail's direction and the
 * line to the camera. Both Add overloads feed AddRibbon, which needs only a point(i) accessor
 * giving a position and a time, so components and plain paths share the geometry code. Vertices
 * gather until Clear, and Draw uploads them to a buffer that it enlarges when they no longer fit.
 */
#include "engine/render/TrailBatch.h"

#include <cstddef>
#include <glm/geometric.hpp>

#include "engine/math/Mathf.h"
#include "engine/render/GlResources.h"
#include "engine/render/TrailPath.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

TrailBatch::TrailBatch() {
  _buffer = GlResources::NewBuffer();
  // Drawn through the scene program's unlit path.
  _vertexArray = std::make_unique<UnlitVertexArray>(_buffer, sizeof(Vertex), offsetof(Vertex, color));
}

TrailBatch::~TrailBatch() {
  _vertexArray.reset();
  GlResources::DeleteBuffer(_buffer);
}

void TrailBatch::Add(const TrailRenderer& trail, float now, const glm::vec3& cameraPosition) {
  const Color tint = trail.materials.empty() ? Colors::White : trail.materials.front().color;
  AddRibbon(trail.positionCount(), trail, trail.time, trail.startWidth, trail.endWidth, trail.startColor,
            trail.endColor, tint, now, cameraPosition);
}

void TrailBatch::Add(const TrailPath& path, const TrailStyle& style, float now, const glm::vec3& cameraPosition) {
  AddRibbon(path.count(), path, style.time, style.startWidth, style.endWidth, style.startColor, style.endColor,
            style.tint, now, cameraPosition);
}

template <class Points>
void TrailBatch::AddRibbon(int n, const Points& points, float time, float startWidth, float endWidth,
                           const Color& startColor, const Color& endColor, const Color& tint, float now,
                           const glm::vec3& cameraPosition) {
  // A single point has no direction to build a quad along, and time divides the age below.
  if (n < 2 || time <= 0.f) return;
  glm::vec3 lastSide(1.f, 0.f, 0.f);
  Vertex previousLeft{}, previousRight{};
  for (int i = 0; i < n; ++i) {
    const auto& p = points.point(i);
    // The neighbours on both sides give the direction, which softens bends; an end point stands in
    // for its missing neighbour.
    const glm::vec3 before = points.point(i > 0 ? i - 1 : i).position;
    const glm::vec3 after = points.point(i + 1 < n ? i + 1 : i).position;
    const glm::vec3 side = glm::cross(after - before, cameraPosition - p.position);
    const float length = glm::length(side);
    // Coincident neighbours, or a trail pointing straight at the camera, give a cross product near
    // zero; the previous side is kept rather than dividing by it.
    if (length > 1e-8f) lastSide = side / length;
    const float age = Mathf::Clamp01((now - p.time) / time);  // 0 newest, 1 oldest
    // With time 0.5, a point 0.25 s old has age 0.5, so widths 0.2 to 0 give a half width of 0.05.
    const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * age);
    const Color color = tint * (startColor + (endColor - startColor) * age);
    const Vertex left{p.position - lastSide * halfWidth, color}, right{p.position + lastSide * halfWidth, color};
    if (i > 0) _vertices.insert(_vertices.end(), {previousLeft, previousRight, right, previousLeft, right, left});
    previousLeft = left;
    previousRight = right;
  }
}

int TrailBatch::Draw() {
  if (_vertices.empty()) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = _vertices.size() * sizeof(Vertex);
  if (bytes > _bufferBytes) {
    _bufferBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, _bufferBytes, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _vertices.data());
  _vertexArray->DrawTriangles(static_cast<GLsizei>(_vertices.size()));
  return 1;
}

}  // namespace engine
