// Camera rays and projections, headless: taps depend on them without any renderer.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    e.scenes().SetBuild({{"S", nullptr}});
    e.scenes().LoadScene(0);
    e.Frame(1.0 / 60);
  }
  void TearDown() override { Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight); }

  Camera& MakeCamera(glm::vec3 position, glm::vec3 lookAt, const char* tag = "") {
    GameObject& o = e.scenes().GetActiveScene().CreateObject("Camera");
    o.SetTag(tag);
    o.transform().SetPosition(position);
    o.transform().LookAt(lookAt);
    return o.AddComponent<Camera>();
  }

  Engine e;
};

TEST_F(CameraTest, ScreenCentreRayGoesAlongForward) {
  Camera& cam = MakeCamera({0, 6, -9}, {0, 0, 0});
  const Ray ray = cam.ScreenPointToRay({270, 480});
  EXPECT_NEAR(glm::dot(ray.direction, cam.transform().forward()), 1.f, 1e-4f);
  // The origin sits on the near plane.
  EXPECT_NEAR(glm::distance(ray.origin, cam.transform().position()), cam.nearClipPlane, 1e-3f);
}

TEST_F(CameraTest, TopLeftOriginAndLeftHandedAxes) {
  Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  // A point to the right (+x) and above (+y) of the axis lands right of and above the centre.
  const glm::vec3 p = cam.WorldToScreenPoint({1, 1, 0});
  EXPECT_GT(p.x, 270.f);
  EXPECT_LT(p.y, 480.f);
  EXPECT_NEAR(p.z, 10.f, 1e-4f);
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -20}).z, 0.f) << "behind the camera";
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
  Camera& cam = MakeCamera({0, 6, -9}, {0, 0, 0});
  const glm::vec3 points[] = {{0, 0, 0}, {1.5f, 3, 0.5f}, {-2, 8, 4}, {0.3f, 0.1f, -2}};
  for (const glm::vec3& world : points) {
    const glm::vec3 screen = cam.WorldToScreenPoint(world);
    const Ray ray = cam.ScreenPointToRay(glm::vec2(screen));
    // The ray through the projected point passes through the point.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_LT(glm::distance(ray.GetPoint(along), world), 1e-3f) << world.x << "," << world.y << "," << world.z;
    EXPECT_LT(glm::distance(cam.ScreenToWorldPoint(screen), world), 1e-3f);
  }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  EXPECT_NEAR(cam.aspect(), 540.f / 960.f, 1e-6f);
  Screen::SetSize(1080, 1920);
  // The same fraction of the screen reaches the same world point at any resolution.
  const glm::vec3 big = cam.WorldToViewportPoint({1, 2, 0});
  Screen::SetSize(540, 960);
  const glm::vec3 small = cam.WorldToViewportPoint({1, 2, 0});
  EXPECT_NEAR(big.x, small.x, 1e-5f);
  EXPECT_NEAR(big.y, small.y, 1e-5f);
}

TEST_F(CameraTest, FieldOfViewIsVertical) {
  Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  cam.fieldOfView = 90.f;
  // At distance 10 with a 90 degree vertical view the top edge is at y = 10.
  EXPECT_NEAR(cam.WorldToViewportPoint({0, 10, 0}).y, 0.f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera({0, 0, -10}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), &first);
  Camera& tagged = MakeCamera({0, 0, -5}, {0, 0, 0}, "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  GameObject::Destroy(&first.gameObject());
  e.Frame(1.0 / 60);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
