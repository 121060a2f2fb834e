/*
 * Fills a scene with a camera, a light and five meshes of different shapes, and returns the camera
 * so that tests can project world points to pixels. BuildDemoScene places each mesh through
 * AddMesh, which tests also call to add their own. Render tests expect exactly five instances from
 * this scene, so a mesh added or removed here changes their totals.
 */
#pragma once
// A small lit scene for render tests: a camera at (0, 6, -9) looking at the origin, a light,
// a ground slab and a few coloured boxes.
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

namespace render_test {

using namespace engine;

inline MeshRenderer& AddMesh(Scene& scene, const char* name, Mesh mesh, Color color, glm::vec3 position,
                             glm::vec3 scale = glm::vec3(1.f)) {
  GameObject& o = scene.CreateObject(name);
  o.transform().SetPosition(position);
  o.transform().SetLocalScale(scale);
  return o.AddComponent<MeshRenderer>(mesh, Material{name, color, 0.f});
}

inline Camera& BuildDemoScene(Scene& scene) {
  // Render settings are static, so they are reset before each build to keep one test's changes out
  // of the next.
  RenderSettings::Reset();
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 6, -9});
  cam.transform().LookAt({0, 0.5f, 0});
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 50.f;
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, 30, 0});
  sun.AddComponent<Light>();
  MeshLibrary& lib = MeshLibrary::Get();
  // The slab is 0.4 high and centred at -0.2, which puts its top at y = 0. The unit shapes centred
  // at 0.5 and the 1.2 box centred at 0.6 therefore stand on it.
  AddMesh(scene, "Ground", lib.BevelBox({8, 0.4f, 8}, 0.15f), {0.92f, 0.9f, 0.86f, 1}, {0, -0.2f, 0});
  AddMesh(scene, "Red", lib.BevelBox({1.2f, 1.2f, 1.2f}, 0.12f), {0.95f, 0.3f, 0.35f, 1}, {0, 0.6f, 0});
  AddMesh(scene, "Blue", lib.Cylinder(32), {0.25f, 0.55f, 0.95f, 1}, {-2.2f, 0.5f, 0.5f});
  AddMesh(scene, "Yellow", lib.Sphere(16, 32), {1.f, 0.8f, 0.2f, 1}, {2.2f, 0.5f, 0.5f});
  AddMesh(scene, "Green", lib.Cone(32), {0.3f, 0.8f, 0.45f, 1}, {0, 0.5f, 2.5f});
  return camera;
}

}  // namespace render_test
