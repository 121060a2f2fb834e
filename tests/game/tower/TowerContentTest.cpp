// The tower content as the map scene places it: where it stands, what the camera sees, and
// that the auto-click window and taps through the camera find bricks everywhere on its face.
#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/PhysicsLayers.h"

namespace {

using test::TowerFixture;

// Places the built tower in front of the main camera and aims rays at its face. Build has to run
// first, because tower and camera come from the scene it loads. The first test reads transforms
// and projections; the second queries the physics world, both straight on and through the camera.
class TowerContentTest : public TowerFixture {};

TEST_F(TowerContentTest, TheTowerStandsOnTheVerticalAxisAndTheCameraLooksAtItFromInsideItsBox) {
  Build();
  EXPECT_EQ(TowerTransform().position(), glm::vec3(0.f));
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name(), "CM vcam1");
  EXPECT_EQ(camera->gameObject().tag(), "MainCamera");
  EXPECT_EQ(&camera->transform(), tower->runnerCam());
  const glm::vec3 p = camera->transform().localPosition();
  EXPECT_TRUE(p.z >= -46.f && p.z <= -18.f && p.y >= 5.72f && p.y <= 12.18f) << p.y << " " << p.z;

  // Opposite corners of the front face; the stack is 40 floors of 0.3, so its top is at 12. A
  // positive v.z means the point lies in front of the camera.
  for (glm::vec3 point : {glm::vec3(-1.2f, 0.f, -1.1f), glm::vec3(1.2f, 12.f, -1.1f)}) {
    const glm::vec3 v = camera->WorldToViewportPoint(point);
    EXPECT_TRUE(v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f && v.z > 0.f) << v.x << " " << v.y;
  }
}

TEST_F(TowerContentTest, EveryAutoClickRayAndEveryTapOnTheTowerHitsABrick) {
  Build();
  // The rays below go straight to the physics world with no frame in between, so pending transform
  // changes are pushed to it first.
  engine::Physics::SyncTransforms();
  engine::RaycastHit hit;
  int misses = 0;
  // Misses are summed and checked once, so a hole in the face gives one failure instead of one per
  // ray.
  for (float x = -1.f; x <= 1.f; x += 0.025f)
    for (float y = 1.f; y <= 8.5f; y += 0.01f)
      misses += !engine::Physics::Raycast(glm::vec3(x, y, -8.f), glm::vec3(0, 0, 1), hit, 100.f,
                                          engine::LayerMask::Bit(game::PhysicsLayers::kBrick));
  EXPECT_EQ(misses, 0);

  engine::Camera& camera = *engine::Camera::main();
  for (glm::vec3 target : {glm::vec3(0.f, 1.f, -1.1f), glm::vec3(0.f, 6.f, -1.1f), glm::vec3(0.5f, 11.f, -1.f)}) {
    const glm::vec3 screen = camera.WorldToScreenPoint(target);
    const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
    ASSERT_TRUE(engine::Physics::Raycast(ray.origin, ray.direction, hit, 100.f, engine::LayerMask::Bit(game::PhysicsLayers::kBrick)));
    EXPECT_NE(hit.transform()->parent()->gameObject().GetComponent<game::TowerFloorController>(), nullptr);
  }
}

}  // namespace
