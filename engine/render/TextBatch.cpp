/*
 * Turns labels into textured quads in world space and draws them all from one buffer. Add appends
 * six vertices for each visible glyph, carrying the label's colours and outline so that labels of
 * different looks share a draw call. Draw uploads what has gathered but does not empty it; Clear
 * has to come before the next frame's labels, or the old ones are drawn again.
 */
#include "engine/render/TextBatch.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/render/GlResources.h"
#include "engine/render/VertexAttribute.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"

namespace engine {

TextBatch::TextBatch() {
  _font.Load();
  _texture = GlResources::NewTexture();
  glBindTexture(GL_TEXTURE_2D, _texture);
  // Atlas rows are packed one-byte texels; the default alignment of 4 would misread rows whose
  // width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (_font.loaded())
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, _font.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  _vertexArray = GlResources::NewVertexArray();
  _buffer = GlResources::NewBuffer();
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  EnableFloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
  EnableFloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
  EnableFloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
  EnableFloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, outline));
  EnableFloatAttribute(4, 1, sizeof(Vertex), offsetof(Vertex, outlineWidth));
  glBindVertexArray(0);
}

TextBatch::~TextBatch() {
  GlResources::DeleteTexture(_texture);
  GlResources::DeleteVertexArray(_vertexArray);
  GlResources::DeleteBuffer(_buffer);
}

void TextBatch::Add(const TextMesh& label, const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
  if (!_font.loaded() || label.text.empty() || label.color.a <= 0.f) return;
  const Transform& t = label.transform();
  // World placement of a point in baked pixels (x right, y up) of the label's plane.
  glm::vec3 origin, right, up;
  // World units per baked pixel: a characterSize of 0.5 with a 50-pixel line gives 0.01.
  const float unit = label.characterSize / _font.lineHeight();
  if (label.faceCamera) {
    // The camera supplies the axes here, so the x scale alone sizes both width and height.
    const float scale = t.lossyScale().x;
    origin = t.position();
    right = cameraRight * unit * scale;
    up = cameraUp * unit * scale;
  } else {
    const glm::mat4& m = t.localToWorldMatrix();
    origin = glm::vec3(m[3]);
    right = glm::vec3(m[0]) * unit;
    up = glm::vec3(m[1]) * unit;
  }
  // Kept at least a pixel under the atlas padding, however wide an outline the label asks for.
  const float outlinePixels = std::clamp(label.outlineWidth * _font.pixelHeight(), 0.f, FontAtlas::kPadding - 1.f);
  const float outline = 0.5f - FontAtlas::DistanceValue(outlinePixels);

  const std::string_view text = label.text;
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // Centres the block: two lines of 40 with an ascent of 30 put the baselines at 10 and -30, so
  // the text spans 40 to -40.
  float baseline = lines * _font.lineHeight() * 0.5f - _font.ascent();
  size_t start = 0;
  // The <= lets an empty last line through, so a label ending in a newline takes as many passes as
  // lines counted.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const float width = _font.Measure(line);
    float pen = label.alignment == TextAlignment::Left ? 0.f : label.alignment == TextAlignment::Right ? -width : -width * 0.5f;
    for (unsigned char c : line) {
      // UTF-8 continuation bytes are skipped, so a multi-byte character shows as a single '?'.
      if ((c & 0xC0) == 0x80) continue;
      const FontAtlas::Glyph& g = _font.Find(c < 0x80 ? c : '?');
      // Glyphs with no width add no quad but still move the pen.
      if (g.x1 > g.x0) {
        auto at = [&](float x, float y) { return origin + right * (pen + x) + up * (baseline - y); };
        const Vertex a{at(g.x0, g.y0), {g.u0, g.v0}, label.color, label.outlineColor, outline};
        const Vertex b{at(g.x1, g.y0), {g.u1, g.v0}, label.color, label.outlineColor, outline};
        const Vertex cc{at(g.x1, g.y1), {g.u1, g.v1}, label.color, label.outlineColor, outline};
        const Vertex d{at(g.x0, g.y1), {g.u0, g.v1}, label.color, label.outlineColor, outline};
        _vertices.insert(_vertices.end(), {a, b, cc, a, cc, d});
      }
      pen += g.advance;
    }
    baseline -= _font.lineHeight();
    start = end + 1;
  }
}

int TextBatch::Draw() {
  if (_vertices.empty()) return 0;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = _vertices.size() * sizeof(Vertex);
  // Doubling leaves room to grow: 1000 bytes allocate 2000, and later batches up to that size
  // reuse the storage.
  if (bytes > _bufferBytes) {
    _bufferBytes = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, _bufferBytes, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _vertices.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  glBindVertexArray(0);
  return 1;
}

}  // namespace engine
