/*
 * Rebuilds a full-screen quad of stacked bands on each draw and sends it through UnlitVertexArray.
 * The constructor sizes the buffer for exactly the vertices Draw produces, so the upload never has
 * to grow it.
 */
#include "engine/render/SkyGradient.h"

#include <cstddef>

#include "engine/render/GlResources.h"

namespace engine {
namespace {
// Bands of straight blending: eight follow the eased curve closely enough that no step shows.
constexpr int kBands = 8;
}  // namespace

SkyGradient::SkyGradient() {
  _buffer = GlResources::NewBuffer();
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, kBands * 6 * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
  _vertexArray = std::make_unique<UnlitVertexArray>(_buffer, sizeof(Vertex), offsetof(Vertex, color));
  _vertices.reserve(kBands * 6);
}

SkyGradient::~SkyGradient() {
  _vertexArray.reset();
  GlResources::DeleteBuffer(_buffer);
}

int SkyGradient::Draw(const Color& bottom, const Color& top) {
  _vertices.clear();
  auto row = [&](int i, float x) {
    const float t = static_cast<float>(i) / kBands;
    // Smoothstep, flat at both ends: row 2 of 8 has t = 0.25, giving eased 0.15625 at clip y =
    // -0.5.
    const float eased = t * t * (3.f - 2.f * t);
    Color color = bottom + (top - bottom) * eased;
    color.a = 1.f;
    return Vertex{{x, t * 2.f - 1.f, 1.f}, color};
  };
  // Adjacent bands compute their shared edge from the same row index, so they meet without a gap.
  for (int i = 0; i < kBands; ++i) {
    const Vertex a = row(i, -1.f), b = row(i, 1.f), c = row(i + 1, 1.f), d = row(i + 1, -1.f);
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
  }
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferSubData(GL_ARRAY_BUFFER, 0, _vertices.size() * sizeof(Vertex), _vertices.data());
  _vertexArray->DrawTriangles(static_cast<GLsizei>(_vertices.size()));
  return 1;
}

}  // namespace engine
