/*
 * Defines three one-shot particle effects as shared prefabs. Each accessor makes its prefab on the
 * first call and returns the same one later; the matching build function then sets up a particle
 * system on the root of a new copy. The level-up and click effects also get a timer that outlasts
 * their particles.
 */
#include "content/fleet/FleetEffects.h"

#include "content/fleet/FleetPalette.h"
#include "content/fleet/MeshParts.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/fleet/TimedDestroy.h"

namespace content {
namespace {

// No TimedDestroy is added here, unlike in the two effects below, so nothing built into this one
// takes it away; the flash sphere too stays for as long as its root.
void BuildExplode(engine::GameObject& root) {
  auto& burst = root.AddComponent<engine::ParticleSystem>();
  burst.duration = 0.6f;
  burst.startLifetime = 0.6f;
  burst.startSpeed = 4.f;
  burst.startSize = 0.18f;
  burst.startColor = FleetPalette::Special();
  burst.burstCount = 40;
  // The cap has to hold the whole burst of 40, with a little to spare.
  burst.maxParticles = 48;
  burst.shape = engine::ParticleShape::Sphere;
  burst.radius = 0.2f;
  burst.gravityModifier = 0.3f;
  burst.material() = engine::Material{"SpecialBurst", FleetPalette::Special(), 1.f};
  MeshParts::Add(root, "Flash", MeshParts::Sphere(), MeshParts::Placement{{}, {}, glm::vec3(0.8f)},
                 FleetPalette::SpecialTrim(), 1.f);
}

void BuildLevelUp(engine::GameObject& root) {
  auto& glow = root.AddComponent<engine::ParticleSystem>();
  glow.duration = 0.8f;
  glow.startLifetime = 0.8f;
  glow.startSpeed = 2.5f;
  glow.startSize = 0.12f;
  glow.startColor = engine::Color(0.4f, 1.f, 0.5f, 1.f);
  glow.burstCount = 30;
  glow.coneAngle = 20.f;
  glow.radius = 0.4f;
  // Reads startColor, so the colour must be set before this line.
  glow.material() = engine::Material{"LevelUpGlow", glow.startColor, 1.f};
  // The tilt sits on the root itself, so code that overwrites a copy's rotation also loses the
  // upward direction.
  root.transform().SetLocalRotation(engine::Euler(glm::vec3(-90.f, 0.f, 0.f)));  // the cone opens upward
  // Duration plus lifetime covers even a particle born at the very end: 0.8 + 0.8 = 1.6 s.
  root.AddComponent<game::TimedDestroy>(glow.duration + glow.startLifetime);
}

// A small white spark thrown back towards the camera from the tapped brick.
void BuildClickParticle(engine::GameObject& root) {
  auto& spark = root.AddComponent<engine::ParticleSystem>();
  spark.duration = 0.3f;
  spark.startLifetime = 0.35f;
  spark.startSpeed = 3.f;
  spark.startSize = 0.08f;
  spark.startColor = engine::Color(1.f, 0.95f, 0.7f, 1.f);
  spark.burstCount = 14;
  spark.maxParticles = 16;
  spark.shape = engine::ParticleShape::Sphere;
  spark.radius = 0.1f;
  spark.material() = engine::Material{"ClickSpark", spark.startColor, 1.f};
  // Removed after 0.3 + 0.35 = 0.65 s, by the same rule as the level-up glow.
  root.AddComponent<game::TimedDestroy>(spark.duration + spark.startLifetime);
}

}  // namespace

std::shared_ptr<const engine::Prefab> FleetEffects::SpecialLaserExplode() {
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"SpecialLaserExplode", &BuildExplode});
  return prefab;
}

std::shared_ptr<const engine::Prefab> FleetEffects::LevelUp() {
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"LevelUpParticle", &BuildLevelUp});
  return prefab;
}

std::shared_ptr<const engine::Prefab> FleetEffects::ClickParticle() {
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"ClickParticle", &BuildClickParticle});
  return prefab;
}

}  // namespace content
