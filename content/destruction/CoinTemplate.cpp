#include "content/destruction/CoinTemplate.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/tower/CoinController.h"

namespace content {
namespace {

// The coin keeps no rotation of its own, so its face towards the camera (-z) and its lift
// are built into the mesh: a flat cylinder stood on edge.
engine::Mesh Disc(float radius, float thickness, float lift, const char* name) {
  engine::MeshLibrary& library = engine::MeshLibrary::Get();
  glm::mat4 shape = glm::translate(glm::mat4(1.f), glm::vec3(0.f, lift, 0.f));
  shape *= glm::mat4_cast(glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f)));
  shape = glm::scale(shape, glm::vec3(radius * 2.f, thickness, radius * 2.f));
  return library.Reshaped(library.Cylinder(28), name, shape);
}

engine::Mesh CoinMesh() {
  static const engine::Mesh mesh = Disc(CoinTemplate::kRadius, CoinTemplate::kThickness, CoinTemplate::kLift, "Coin");
  return mesh;
}

// The raised face, a little in front of the disc: a paler gold that reads on every coin colour.
engine::Mesh FaceMesh() {
  static const engine::Mesh mesh =
      Disc(CoinTemplate::kRadius * 0.68f, CoinTemplate::kThickness * 0.4f, CoinTemplate::kLift, "CoinFace");
  return mesh;
}

void BuildCoin(engine::GameObject& root) {
  // It pops where the cube was shredded and stays there: its body never needs to simulate, so
  // it stays out of the physics world and a screen full of coins costs nothing there.
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  body.SetEnabled(false);
  root.AddComponent<engine::MeshRenderer>(CoinMesh(), CoinTemplate::Materials().front());

  engine::GameObject& face = root.CreateChild("Face");
  face.transform().SetLocalPosition(glm::vec3(0.f, 0.f, -CoinTemplate::kThickness * 0.5f));
  face.AddComponent<engine::MeshRenderer>(FaceMesh(),
                                          engine::Material{"CoinFace", engine::Color(1.f, 0.93f, 0.55f, 1.f), 0.2f});

  engine::GameObject& spark = root.CreateChild("Spark");
  auto& particles = spark.AddComponent<engine::ParticleSystem>();
  particles.duration = 0.5f;
  particles.startLifetime = 0.45f;
  particles.startSpeed = 3.2f;
  particles.startSize = 0.075f;
  particles.burstCount = 12;
  particles.maxParticles = 16;
  particles.coneAngle = 35.f;
  particles.radius = 0.12f;
  particles.gravityModifier = 0.7f;
  particles.endSizeFactor = 0.3f;
  particles.look = engine::ParticleLook::Cube;

  engine::GameObject& label = root.CreateChild("Amount");
  label.transform().SetLocalPosition(glm::vec3(0.f, CoinTemplate::kLabelHeight, -0.05f));
  auto& text = label.AddComponent<engine::TextMesh>("");
  text.color = engine::Color(1.f, 0.97f, 0.8f, 1.f);
  text.characterSize = 0.3f;
  text.faceCamera = true;

  root.AddComponent<game::CoinController>();
}

}  // namespace

std::shared_ptr<const engine::Prefab> CoinTemplate::Get() {
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"Coin", &BuildCoin});
  return prefab;
}

const std::vector<engine::Material>& CoinTemplate::Materials() {
  static const std::vector<engine::Material> materials = {
      engine::Material{"CoinGold", engine::Color(1.f, 0.78f, 0.16f, 1.f), 0.25f},
      engine::Material{"CoinAmber", engine::Color(1.f, 0.62f, 0.12f, 1.f), 0.25f},
      engine::Material{"CoinPale", engine::Color(1.f, 0.88f, 0.38f, 1.f), 0.25f},
  };
  return materials;
}

}  // namespace content
