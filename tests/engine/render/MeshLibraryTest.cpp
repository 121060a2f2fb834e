// The procedural mesh cache: shapes are made once, fit their bounds and face outward.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshLibrary.h"

using namespace engine;

namespace {

struct ShapeCase {
  const char* name;
  Mesh (*make)();
  glm::vec3 boundsMin, boundsMax;
};

const ShapeCase kShapes[] = {
    {"Box", [] { return MeshLibrary::Get().Box(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"BevelBox", [] { return MeshLibrary::Get().BevelBox({0.6f, 0.3f, 0.4f}, 0.05f); }, {-0.3f, -0.15f, -0.2f}, {0.3f, 0.15f, 0.2f}},
    {"Cylinder", [] { return MeshLibrary::Get().Cylinder(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"Cone", [] { return MeshLibrary::Get().Cone(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"Sphere", [] { return MeshLibrary::Get().Sphere(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"Quad", [] { return MeshLibrary::Get().Quad(); }, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}},
};

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, FitsItsBoundsAndFacesOutward) {
  const ShapeCase& c = GetParam();
  const Mesh mesh = c.make();
  ASSERT_TRUE(mesh);
  const MeshData& d = *mesh.data();
  EXPECT_EQ(d.indices.size() % 3, 0u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(d.boundsMin[k], c.boundsMin[k], 1e-3f);
    EXPECT_NEAR(d.boundsMax[k], c.boundsMax[k], 1e-3f);
  }
  const glm::vec3 centre = (d.boundsMin + d.boundsMax) * 0.5f;
  for (size_t i = 0; i < d.indices.size(); i += 3) {
    const glm::vec3 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
                    cc = d.vertices[d.indices[i + 2]].position;
    const glm::vec3 faceCross = glm::cross(b - a, cc - a);
    if (glm::length(faceCross) < 1e-9f) continue;  // degenerate slivers at poles and tips
    // Left-handed: counter-clockwise seen from outside means the cross points inward,
    // against the normals, and (closed shapes) towards the centre.
    const glm::vec3 normal = d.vertices[d.indices[i]].normal;
    EXPECT_LT(glm::dot(faceCross, normal), 0.f) << c.name << " triangle " << i / 3;
    EXPECT_LE(glm::dot(faceCross, (a + b + cc) / 3.f - centre), 1e-6f) << c.name << " triangle " << i / 3;
  }
  for (const MeshVertex& v : d.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshLibraryTest, SameParametersGiveTheSameMesh) {
  MeshLibrary& lib = MeshLibrary::Get();
  EXPECT_EQ(lib.Box(), lib.Box());
  EXPECT_EQ(lib.Cylinder(16), lib.Cylinder(16));
  EXPECT_FALSE(lib.Cylinder(16) == lib.Cylinder(12));
  EXPECT_EQ(lib.BevelBox({1, 0.5f, 1}, 0.1f), lib.BevelBox({1, 0.5f, 1}, 0.1f));
  EXPECT_FALSE(lib.BevelBox({1, 0.5f, 1}, 0.1f) == lib.BevelBox({1, 0.5f, 1}, 0.05f));
}

TEST(MeshLibraryTest, IdsFindTheirMeshes) {
  MeshLibrary& lib = MeshLibrary::Get();
  const Mesh ring = lib.RingSegment(1.f, 1.5f, 30.f, 0.3f);
  EXPECT_EQ(lib.Find(ring.id()), ring.data());
  EXPECT_EQ(lib.Find(0), nullptr);
  EXPECT_EQ(lib.Find(static_cast<uint32_t>(lib.size() + 1)), nullptr);
  // The ring's outer face sits at the outer radius, centred on +z.
  EXPECT_NEAR(ring.data()->boundsMax.z, 1.5f, 1e-4f);
}

TEST(MeshLibraryTest, BadParametersAreClampedNotFatal) {
  MeshLibrary& lib = MeshLibrary::Get();
  const Mesh oversized = lib.BevelBox({0.2f, 0.2f, 0.2f}, 5.f);  // radius larger than the box
  EXPECT_NEAR(oversized.data()->boundsMax.x, 0.1f, 1e-4f);
  EXPECT_TRUE(lib.Cylinder(-3));
  EXPECT_TRUE(lib.RingSegment(2.f, 1.f, -10.f, 0.f, 0));
}

}  // namespace

// Round shapes step down to fewer sides for the distance; each step is cheaper and its detail
// (what it loses) is positive, and the last step has none.
TEST(MeshLibraryTest, RoundShapesHaveCheaperLookAlikes) {
  MeshLibrary& lib = MeshLibrary::Get();
  for (const Mesh& round : {lib.Cylinder(20), lib.Cone(16), lib.Sphere(10, 16)}) {
    const MeshData* mesh = round.data();
    int steps = 0;
    while (const MeshData* simpler = lib.Find(mesh->simplerMesh)) {
      EXPECT_LT(simpler->indices.size(), mesh->indices.size()) << round.name();
      EXPECT_GT(mesh->detailSize, 0.f) << round.name();
      EXPECT_NEAR(simpler->boundsMax.y, mesh->boundsMax.y, 1e-4f) << round.name();
      mesh = simpler;
      ++steps;
    }
    EXPECT_EQ(steps, 2) << round.name();
  }
}

TEST(MeshLibraryTest, AReshapedCopyIsBakedAndDrawnAsItsSource) {
  MeshLibrary& lib = MeshLibrary::Get();
  const Mesh bar = lib.BevelBox({2.f, 0.2f, 0.4f}, 0.05f);
  const glm::mat4 turn = glm::rotate(glm::mat4(1.f), glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
  const Mesh turned = lib.Reshaped(bar, "Turned", turn);
  const MeshData& d = *turned.data();
  EXPECT_NE(turned, bar);
  EXPECT_EQ(d.name, "Turned");
  EXPECT_NEAR(d.boundsMax.z, 1.f, 1e-4f);  // the long side now runs along z
  EXPECT_NEAR(d.boundsMax.x, 0.2f, 1e-4f);
  EXPECT_EQ(d.drawnAs, bar.id());
  // A copy of a copy is drawn as the first source, under both transforms.
  const Mesh lifted = lib.Reshaped(turned, "Lifted", glm::translate(glm::mat4(1.f), glm::vec3(0.f, 1.f, 0.f)));
  EXPECT_EQ(lifted.data()->drawnAs, bar.id());
  EXPECT_NEAR(lifted.data()->boundsMax.y, 1.1f, 1e-4f);
  EXPECT_NEAR(lifted.data()->drawTransform[3].y, 1.f, 1e-5f);
}

// A stacked brick is the same bevelled brick up close; far away its plain box has no top or
// bottom (the bricks above and below hide them), where a lone box keeps all six sides.
TEST(MeshLibraryTest, AStackedBricksFarFormLeavesOutTheFacesItsNeighboursHide) {
  MeshLibrary& lib = MeshLibrary::Get();
  const glm::vec3 size(0.2f, 0.3f, 0.1f);
  const Mesh lone = lib.BevelBox(size, 0.02f), stacked = lib.StackedBrick(size, 0.02f);
  EXPECT_NE(lone, stacked);
  EXPECT_EQ(lone.data()->indices, stacked.data()->indices);
  auto verticalFaces = [&](const Mesh& mesh) {
    const MeshData& far = *lib.Find(mesh.data()->simplerMesh);
    int count = 0;
    for (uint32_t i : far.indices) count += std::abs(far.vertices[i].normal.y) > 0.5f;
    return count / 3;
  };
  EXPECT_EQ(verticalFaces(lone), 4);
  EXPECT_EQ(verticalFaces(stacked), 0);
  EXPECT_NEAR(lib.Find(stacked.data()->simplerMesh)->boundsMax.y, 0.15f, 1e-5f);
}
