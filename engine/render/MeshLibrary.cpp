/*
 * Builds meshes from formulas and hands out handles to them. The shape methods clamp their
 * parameters, make a text key and call Cached, which runs a builder only for a new key and stores
 * the result through Add. Add calls MeshData::Finish, which corrects the winding, so builders may
 * list a triangle either way round as long as its normals point outward. Look-alikes are made
 * before the mesh that refers to them, because it stores their id.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The corners must follow the rim, as the quad is split along a-c. Each quad gets four vertices of
// its own, so its normal stays flat at edges it shares with other quads.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (const glm::vec3& p : {a, b, c, d}) m.vertices.push_back({p, normal});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// No parameters give the unit box, three give its size, and a fourth above 0.5 leaves out top and
// bottom.
MeshData BuildBox(const std::vector<float>& p) {
  MeshData m;
  m.name = "Box";
  const float h = 0.5f;
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
  AddQuad(m, {-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}, {0, 0, 1});
  AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}, {-1, 0, 0});
  AddQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  const bool openEnds = p.size() == 4 && p[3] > 0.5f;  // stacked: the neighbours cover top and bottom
  if (!openEnds) {
    AddQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {0, -1, 0});
  }
  // Only positions are scaled: each normal lies along an axis, so a positive scale does not turn
  // it.
  if (p.size() >= 3)
    for (MeshVertex& v : m.vertices) v.position *= glm::vec3(p[0], p[1], p[2]);
  return m;
}

// A chamfered box: each face is its flat centre (inset by the radius), joined to its
// neighbours by a strip along every edge and a triangle at every corner. The strips and
// corners reuse the faces' vertices, so their normals blend from face to face and the edges
// shade as if rounded: 24 vertices and 44 triangles, light enough for thousands of bricks.
MeshData BuildBevelBox(const std::vector<float>& p) {
  const glm::vec3 half(p[0] * 0.5f, p[1] * 0.5f, p[2] * 0.5f);
  const float r = p[3];
  MeshData m;
  m.name = "BevelBox";
  // Vertex of face (axis k, side s) at the corner whose other coordinates have signs a, b
  // (a on axis (k+1)%3, b on axis (k+2)%3).
  auto index = [](int k, int s, int a, int b) { return uint32_t(((k * 2 + (s > 0)) * 2 + (a > 0)) * 2 + (b > 0)); };
  // The loops must nest as k, s, a, b, because index computes a vertex's place from that order: k
  // = 1, s = 1, a = -1, b = 1 gives ((1 * 2 + 1) * 2 + 0) * 2 + 1 = 13.
  for (int k = 0; k < 3; ++k)
    for (int s : {-1, 1})
      for (int a : {-1, 1})
        for (int b : {-1, 1}) {
          glm::vec3 q, n(0.f);
          q[k] = s * half[k];
          // For side 1 and radius 0.1 the face lies at 0.5 and its corners at 0.4 along the other
          // axes. With radius 0 the strips and corner triangles have no area.
          q[(k + 1) % 3] = a * (half[(k + 1) % 3] - r);
          q[(k + 2) % 3] = b * (half[(k + 2) % 3] - r);
          n[k] = float(s);
          m.vertices.push_back({q, n});
        }
  // The vertex of face (k, s) at the box corner with signs c = (cx, cy, cz).
  auto at = [&](int k, const int c[3]) { return index(k, c[k], c[(k + 1) % 3], c[(k + 2) % 3]); };
  for (int k = 0; k < 3; ++k)
    for (int s : {-1, 1}) {
      const uint32_t v[4] = {index(k, s, -1, -1), index(k, s, 1, -1), index(k, s, 1, 1), index(k, s, -1, 1)};
      m.indices.insert(m.indices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    }
  // Edge strips: faces (k1, s1) and (k2, s2) meet along the third axis k3.
  for (int k1 = 0; k1 < 3; ++k1)
    for (int k2 = k1 + 1; k2 < 3; ++k2) {
      // The axes 0, 1 and 2 sum to 3, so for 0 and 2 the one left is 1.
      const int k3 = 3 - k1 - k2;
      for (int s1 : {-1, 1})
        for (int s2 : {-1, 1}) {
          // The signs of the two box corners at the ends of the edge. From them at picks each
          // face's own vertex.
          int lo[3], hi[3];
          lo[k1] = hi[k1] = s1;
          lo[k2] = hi[k2] = s2;
          lo[k3] = -1;
          hi[k3] = 1;
          const uint32_t a0 = at(k1, lo), a1 = at(k1, hi), b0 = at(k2, lo), b1 = at(k2, hi);
          m.indices.insert(m.indices.end(), {a0, a1, b1, a0, b1, b0});
        }
    }
  for (int cx : {-1, 1})
    for (int cy : {-1, 1})
      for (int cz : {-1, 1}) {
        const int c[3] = {cx, cy, cz};
        // Corners (1, 1, 1) and (-1, 1, 1) get opposite winding from this order; Finish flips the
        // one that needs it.
        m.indices.insert(m.indices.end(), {at(0, c), at(1, c), at(2, c)});
      }
  return m;
}

// How far a circle of radius 0.5 strays from its polygon of n sides: the detail that more
// sides add over n.
float Sagitta(int sides) { return 0.5f * (1.f - std::cos(Mathf::Pi / static_cast<float>(sides))); }

// Fewer sides for the look-alike of a round shape far away: 8, then 5; none below 5.
int FewerSides(int sides) { return sides > 8 ? 8 : sides > 5 ? 5 : 0; }

// The angle runs from +z towards +x: 0 gives (0, y, radius) and pi/2 gives (radius, y, 0).
glm::vec3 Around(float angle, float radius, float y) { return {std::sin(angle) * radius, y, std::cos(angle) * radius}; }

MeshData BuildCylinder(const std::vector<float>& p) {
  const int segments = static_cast<int>(p[0]);
  const bool cone = p[1] > 0.5f;
  MeshData m;
  m.name = cone ? "Cone" : "Cylinder";
  const float topRadius = cone ? 0.f : 0.5f;
  const float slope = cone ? 0.5f : 0.f;  // radial drop per unit of height, for side normals
  // The last pair repeats the first one's place, so the index loop needs no wrap-around: 24 sides
  // make 25 pairs.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.f * Mathf::Pi * i / segments;
    // A cone's side changes by (-0.5, 1) in radius and height, and (1, 0.5) is at right angles to
    // it: -0.5 + 0.5 = 0.
    const glm::vec3 n = glm::normalize(glm::vec3(std::sin(a), slope, std::cos(a)));
    m.vertices.push_back({Around(a, 0.5f, -0.5f), n});
    m.vertices.push_back({Around(a, topRadius, 0.5f), n});
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    const uint32_t a = i * 2;
    // Vertex a is at the bottom and a + 1 above it; a + 2 and a + 3 are the next pair. On a cone a
    // + 1 and a + 3 meet at the tip, so the second triangle has no area.
    m.indices.insert(m.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
  }
  // A cap has rim vertices of its own, since sharing the side's normals would shade the sharp edge
  // as round.
  auto cap = [&](float y, float radius, glm::vec3 n) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0.f, y, 0.f}, n});
    for (int i = 0; i <= segments; ++i) m.vertices.push_back({Around(2.f * Mathf::Pi * i / segments, radius, y), n});
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
      m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
  };
  cap(-0.5f, 0.5f, {0, -1, 0});
  if (!cone) cap(0.5f, 0.5f, {0, 1, 0});
  return m;
}

MeshData BuildSphere(const std::vector<float>& p) {
  const int rings = static_cast<int>(p[0]), segments = static_cast<int>(p[1]);
  MeshData m;
  m.name = "Sphere";
  // Rows run from the bottom pole (y = -0.5) to the top. A pole is a full row of vertices at
  // practically one point, so one triangle of each quad touching it collapses.
  for (int r = 0; r <= rings; ++r) {
    const float polar = Mathf::Pi * r / rings;
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.f * Mathf::Pi * s / segments;
      const glm::vec3 n(std::sin(polar) * std::sin(a), -std::cos(polar), std::sin(polar) * std::cos(a));
      m.vertices.push_back({n * 0.5f, n});
    }
  }
  // One more than the segments, for the repeated seam vertex: with 24 segments, vertex 3 of row 2
  // is 2 * 25 + 3 = 53.
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = r * row + s;
      m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
    }
  return m;
}

MeshData BuildQuad(const std::vector<float>&) {
  MeshData m;
  m.name = "Quad";
  AddQuad(m, {-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0, 0, -1});
  return m;
}

// Takes inner radius, outer radius, span in degrees, height and segment count, in that order.
MeshData BuildRingSegment(const std::vector<float>& p) {
  const float inner = p[0], outer = p[1], span = p[2] * Mathf::Deg2Rad, h = p[3] * 0.5f;
  const int segments = static_cast<int>(p[4]);
  MeshData m;
  m.name = "RingSegment";
  const float start = -span * 0.5f;
  for (int i = 0; i < segments; ++i) {
    // A span of 90 degrees in 3 segments gives edges at -45, -15, 15 and 45. Neighbouring segments
    // have equal wall normals at their common edge, so the walls shade smoothly without sharing
    // vertices.
    const float a0 = start + span * i / segments, a1 = start + span * (i + 1) / segments;
    const glm::vec3 n0(std::sin(a0), 0, std::cos(a0)), n1(std::sin(a1), 0, std::cos(a1));
    // Outer and inner walls with smooth radial normals.
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {{Around(a0, outer, -h), n0}, {Around(a1, outer, -h), n1},
                                         {Around(a1, outer, h), n1}, {Around(a0, outer, h), n0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    base = static_cast<uint32_t>(m.vertices.size());
    // With an inner radius of 0 these walls collapse onto the axis.
    m.vertices.insert(m.vertices.end(), {{Around(a0, inner, -h), -n0}, {Around(a1, inner, -h), -n1},
                                         {Around(a1, inner, h), -n1}, {Around(a0, inner, h), -n0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    AddQuad(m, Around(a0, inner, h), Around(a1, inner, h), Around(a1, outer, h), Around(a0, outer, h), {0, 1, 0});
    AddQuad(m, Around(a0, inner, -h), Around(a1, inner, -h), Around(a1, outer, -h), Around(a0, outer, -h), {0, -1, 0});
  }
  const float end = start + span;
  // Growing angle moves along (cos a, 0, -sin a). The end face looks that way and the start face
  // the opposite way; both are made even for a full circle.
  const glm::vec3 startSide = glm::vec3(-std::cos(start), 0, std::sin(start));
  const glm::vec3 endSide = glm::vec3(std::cos(end), 0, -std::sin(end));
  AddQuad(m, Around(start, inner, -h), Around(start, outer, -h), Around(start, outer, h), Around(start, inner, h), startSide);
  AddQuad(m, Around(end, inner, -h), Around(end, outer, -h), Around(end, outer, h), Around(end, inner, h), endSide);
  return m;
}

}  // namespace

MeshLibrary& MeshLibrary::Get() {
  static MeshLibrary library;
  return library;
}

// The key must name every parameter that shapes the mesh, since a hit returns the stored mesh
// without looking at params or finish.
Mesh MeshLibrary::Cached(const std::string& key, MeshData (*build)(const std::vector<float>&), std::vector<float> params,
                         const std::function<void(MeshData&)>& finish) {
  if (auto it = _byKey.find(key); it != _byKey.end()) return Mesh(it->second);
  MeshData data = build(params);
  // Must come before Add, because handles give only const access to the stored data.
  if (finish) finish(data);
  Mesh mesh = Add(std::move(data));
  _byKey.emplace(key, mesh.data());
  return mesh;
}

Mesh MeshLibrary::Add(MeshData data) {
  // Mesh n sits at index n - 1, which leaves 0 free to mean no mesh. Removing or reordering
  // entries would break Find. An id set by the caller is overwritten.
  data.id = static_cast<uint32_t>(_meshes.size() + 1);
  data.Finish();
  _meshes.push_back(std::move(data));
  return Mesh(&_meshes.back());
}

const MeshData* MeshLibrary::Find(uint32_t id) const {
  // Ruling out 0 first keeps the unsigned id - 1 from wrapping round.
  return (id >= 1 && id <= _meshes.size()) ? &_meshes[id - 1] : nullptr;
}

Mesh MeshLibrary::Box() { return Cached("Box", BuildBox, {}); }

Mesh MeshLibrary::Box(glm::vec3 size) {
  // Zero or negative sides become 0.001, so the scale in BuildBox neither flattens nor mirrors the
  // box.
  size = glm::max(size, glm::vec3(1e-3f));
  // std::to_string writes six decimals, so sizes that agree that far share the mesh made first.
  const std::string key = "Box " + std::to_string(size.x) + " " + std::to_string(size.y) + " " + std::to_string(size.z);
  return Cached(key, BuildBox, {size.x, size.y, size.z});
}

Mesh MeshLibrary::BevelBox(glm::vec3 size, float radius) { return BevelBox(size, radius, false); }

Mesh MeshLibrary::StackedBrick(glm::vec3 size, float radius) { return BevelBox(size, radius, true); }

Mesh MeshLibrary::BevelBox(glm::vec3 size, float radius, bool stacked) {
  size = glm::max(size, glm::vec3(1e-3f));
  // Depends on the size clamped above: 2 x 1 x 0.5 allows a radius of at most 0.25.
  radius = Mathf::Clamp(radius, 0.f, 0.5f * std::min({size.x, size.y, size.z}));
  const std::string sizeKey = std::to_string(size.x) + " " + std::to_string(size.y) + " " + std::to_string(size.z);
  const std::string key = (stacked ? "StackedBrick " : "BevelBox ") + sizeKey + " " + std::to_string(radius);
  // The open box has a key prefix of its own; under the Box key, whichever was made first would
  // stand in for both.
  const uint32_t plain =
      stacked ? Cached("OpenBox " + sizeKey, BuildBox, {size.x, size.y, size.z, 1.f}).id() : Box(size).id();
  // Capturing locals by reference works because Cached runs the callback before it returns and
  // does not keep it.
  return Cached(key, BuildBevelBox, {size.x, size.y, size.z, radius}, [&](MeshData& m) {
    m.simplerMesh = plain;
    m.detailSize = radius;
  });
}

Mesh MeshLibrary::Cylinder(int segments) {
  // Round does not clamp, so its callers must. Doing it before the key is made lets Cylinder(1)
  // and Cylinder(3) share a mesh.
  segments = std::clamp(segments, 3, 256);
  return Round("Cylinder", segments, 0.f);
}

Mesh MeshLibrary::Cone(int segments) {
  segments = std::clamp(segments, 3, 256);
  return Round("Cone", segments, 1.f);
}

Mesh MeshLibrary::Round(const std::string& kind, int segments, float cone) {
  const int fewer = FewerSides(segments);
  // Recurses down the look-alikes: 24 sides ask for 8, which ask for 5, where FewerSides returns 0
  // and the chain ends.
  const uint32_t simpler = fewer ? Round(kind, fewer, cone).id() : 0;
  return Cached(kind + " " + std::to_string(segments), BuildCylinder, {float(segments), cone}, [&](MeshData& m) {
    m.simplerMesh = simpler;
    // Measured on the look-alike's sides, not this mesh's: 24 sides store about 0.038, the value
    // for 8, and 8 sides store about 0.095, the value for 5.
    m.detailSize = simpler ? Sagitta(fewer) : 0.f;
  });
}

Mesh MeshLibrary::Sphere(int rings, int segments) {
  rings = std::clamp(rings, 2, 128);
  segments = std::clamp(segments, 3, 256);
  // Far away: 8 segments and 4 rings, then 5 and 3.
  const int fewer = FewerSides(segments);
  // The min keeps a look-alike from having more rings than its source: Sphere(2, 24) leads to 2
  // rings and 8 segments.
  const uint32_t simpler = fewer ? Sphere(std::min(rings, fewer / 2 + 1), fewer).id() : 0;
  return Cached("Sphere " + std::to_string(rings) + " " + std::to_string(segments), BuildSphere,
                {float(rings), float(segments)}, [&](MeshData& m) {
                  m.simplerMesh = simpler;
                  m.detailSize = simpler ? Sagitta(fewer) : 0.f;
                });
}

Mesh MeshLibrary::Reshaped(Mesh mesh, const std::string& name, const glm::mat4& transform) {
  if (!mesh) return mesh;
  // A copy of a copy goes back to the mesh the first was drawn as, so repeated calls do not build
  // a chain.
  const MeshData& source = mesh.data()->drawnAs ? *Find(mesh.data()->drawnAs) : *mesh.data();
  // The transform already built in applies first, then the new one. A mesh that was not reshaped
  // has the identity here.
  const glm::mat4 total = transform * mesh.data()->drawTransform;
  // The inverse transpose keeps normals at right angles to the surface under uneven scale: scaling
  // x by 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising. The transform must be invertible,
  // so no axis may be scaled to 0.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(total)));
  MeshData data;
  data.name = name;
  data.vertices = source.vertices;
  data.indices = source.indices;
  // These vertices are the source's, not the given mesh's, so applying total does not repeat the
  // earlier transform.
  for (MeshVertex& v : data.vertices) {
    v.position = glm::vec3(total * glm::vec4(v.position, 1.f));
    v.normal = glm::normalize(normals * v.normal);
  }
  data.drawnAs = source.id;
  data.drawTransform = total;
  return Add(std::move(data));
}

Mesh MeshLibrary::Quad() { return Cached("Quad", BuildQuad, {}); }

Mesh MeshLibrary::RingSegment(float innerRadius, float outerRadius, float degrees, float height, int segments) {
  innerRadius = std::max(0.f, innerRadius);
  // Compared with the clamped inner radius, so the ring keeps some thickness: radii 2 and 1 become
  // 2 and 2.001.
  outerRadius = std::max(innerRadius + 1e-3f, outerRadius);
  degrees = Mathf::Clamp(degrees, 0.1f, 360.f);
  height = std::max(1e-3f, height);
  segments = std::clamp(segments, 1, 256);
  const std::string key = "RingSegment " + std::to_string(innerRadius) + " " + std::to_string(outerRadius) + " " +
                          std::to_string(degrees) + " " + std::to_string(height) + " " + std::to_string(segments);
  // The segment count travels as a float, which holds whole numbers up to 256 exactly, and the
  // builder casts it back.
  return Cached(key, BuildRingSegment, {innerRadius, outerRadius, degrees, height, float(segments)});
}

}  // namespace engine
