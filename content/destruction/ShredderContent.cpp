/*
 * Builds the shredder's burst pool, its two colliders and its visible model under one holder.
 * Collision and look are separate: the ground box and the trigger box carry the ShredderController
 * components, while BuildLook adds only meshes and one endless spin tween. Both halves take their
 * heights from kGroundTop, so moving that value moves the platform, pit, blades, legs and
 * colliders together.
 */
#include "content/destruction/ShredderContent.h"

#include <string>

#include "content/destruction/BurstTemplates.h"
#include "content/destruction/CoinTemplate.h"
#include "content/destruction/DestructionTuning.h"
#include "content/fleet/MeshParts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/BrickBurstDebris.h"
#include "game/tower/ExplosionPoolManagerAndroid.h"
#include "game/tower/ShredderController.h"

namespace content {
namespace {

using Tuning = DestructionTuning;
using Placement = MeshParts::Placement;

const engine::Color kPlatform{0.36f, 0.39f, 0.48f, 1.f};
const engine::Color kStripeYellow{0.98f, 0.78f, 0.14f, 1.f};
const engine::Color kStripeDark{0.12f, 0.12f, 0.14f, 1.f};
const engine::Color kPit{0.16f, 0.07f, 0.05f, 1.f};
const engine::Color kSteel{0.72f, 0.75f, 0.8f, 1.f};
const engine::Color kDarkSteel{0.22f, 0.23f, 0.27f, 1.f};

// Heights are measured from top, the platform's upper surface. The tower's base is taken to be at
// the holder's y = 0, so top has to lie below that.
void BuildLook(engine::GameObject& holder) {
  engine::MeshLibrary& meshes = engine::MeshLibrary::Get();
  engine::GameObject& look = holder.CreateChild("ShredderLook");
  const float top = Tuning::kGroundTop;

  constexpr float kSlab = 0.5f;
  // The slab is centred half its thickness under top, which puts its upper face exactly at top. It
  // is a ring, leaving the pit open in the middle.
  MeshParts::Add(look, "Platform",
                 meshes.RingSegment(Tuning::kPitRadius, Tuning::kPlatformOuterRadius, 360.f, kSlab, 72),
                 Placement{{0.f, top - kSlab * 0.5f, 0.f}}, kPlatform);

  // Hazard stripes on the pit's rim: one mesh, two colours, drawn in one instanced call.
  constexpr int kStripes = 24;
  // Each stripe covers 360 / 24 = 15 degrees, so the 24 of them close the ring without gaps or
  // overlap.
  const engine::Mesh stripe =
      meshes.RingSegment(Tuning::kPitRadius, Tuning::kPitRadius + 0.28f, 360.f / kStripes, 0.06f, 2);
  // Stripe i is turned by i * 15 degrees. The count must stay even, or two stripes of the same
  // colour would meet where the ring closes.
  for (int i = 0; i < kStripes; ++i)
    MeshParts::Add(look, "Stripe" + std::to_string(i), stripe,
                   Placement{{0.f, top + 0.02f, 0.f}, {0.f, 360.f * static_cast<float>(i) / kStripes, 0.f}},
                   i % 2 ? kStripeDark : kStripeYellow);

  // The pit's glowing floor and the blades that spin over it.
  MeshParts::Add(look, "PitFloor", MeshParts::Cylinder(),
                 Placement{{0.f, top - 0.04f, 0.f}, {}, {Tuning::kPitRadius * 2.f, 0.05f, Tuning::kPitRadius * 2.f}},
                 kPit, 0.35f);
  engine::GameObject& blades = look.CreateChild("Blades");
  blades.transform().SetLocalPosition(glm::vec3(0.f, top + 0.06f, 0.f));
  constexpr int kBlades = 6;
  // Each blade is a bar through the centre, so half a turn is enough to spread them: six bars at
  // 30 degree steps look like twelve arms. A length of 1.75 pit radii puts the tips at 0.875 of
  // the radius, clear of the rim.
  for (int i = 0; i < kBlades; ++i)
    MeshParts::Add(blades, "Blade" + std::to_string(i), MeshParts::Box(),
                   Placement{{0.f, 0.f, 0.f},
                             {14.f, 180.f * static_cast<float>(i) / kBlades, 0.f},
                             {Tuning::kPitRadius * 1.75f, 0.04f, 0.1f}},
                   kSteel);
  MeshParts::Add(blades, "Hub", MeshParts::Cylinder(), Placement{{0.f, 0.02f, 0.f}, {}, {0.34f, 0.1f, 0.34f}},
                 kDarkSteel);
  // One tween on the parent turns blades and hub together, once every 1.4 s. A turn of 360 degrees
  // ends where it began, so the rotate mode must allow the full way round; linear easing keeps the
  // speed even where one loop meets the next.
  engine::Tweens::LocalRotate(blades.transform(), glm::vec3(0.f, 360.f, 0.f), 1.4f, engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1);

  // A base plate under the tower on four thin legs, so the tower stands over the pit.
  MeshParts::Add(look, "BasePlate", meshes.RingSegment(0.92f, 1.2f, 360.f, 0.08f, 48), Placement{{0.f, -0.045f, 0.f}},
                 kDarkSteel);
  // The legs end at y = -0.05, inside the base plate, which spans -0.085 to -0.005. With top = -2
  // a leg is 1.95 high and centred at -1.025.
  const float legHeight = -0.05f - top;
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks the side on x and the next bit the side on z, giving the four
    // corners. Each corner is about 1.06 from the axis, under the plate's ring of 0.92 to 1.2.
    const float x = (i % 2 ? 1.f : -1.f) * 0.75f, z = (i / 2 ? 1.f : -1.f) * 0.75f;
    MeshParts::Add(look, "Leg" + std::to_string(i), MeshParts::Cylinder(),
                   Placement{{x, top + legHeight * 0.5f, z}, {}, {0.08f, legHeight, 0.08f}}, kDarkSteel);
  }
}

}  // namespace

void ShredderContent::Build(engine::GameObject& shredderHolder) {
  engine::GameObject& pool = shredderHolder.CreateChild("ExplosionPoolAndroid");
  game::ExplosionPoolManagerAndroid::Settings bursts;
  bursts.breakBrickParticle = BurstTemplates::Shredder();
  bursts.coinMaterials = CoinTemplate::Materials();
  bursts.size = Tuning::kShredderBurstPoolSize;
  pool.AddComponent<game::ExplosionPoolManagerAndroid>(bursts);
  pool.AddComponent<game::BrickBurstDebris>();

  engine::GameObject& ground = shredderHolder.CreateChild("ShredderGround");
  ground.SetLayer(game::PhysicsLayers::kShredderGround);
  ground.transform().SetLocalPosition(glm::vec3(0.f, Tuning::kGroundTop, 0.f));
  constexpr float kGroundThickness = 0.5f;
  // The collider is shifted down by half its thickness, so its top face lies at the object's own
  // height, level with the visible platform.
  ground.AddComponent<engine::BoxCollider>(
      glm::vec3(Tuning::kGroundHalfSize * 2.f, kGroundThickness, Tuning::kGroundHalfSize * 2.f),
      glm::vec3(0.f, -kGroundThickness * 0.5f, 0.f));
  ground.AddComponent<game::ShredderController>();

  engine::GameObject& mouth = shredderHolder.CreateChild("ShredderMouth");
  mouth.SetLayer(game::PhysicsLayers::kShredder);
  // kMouthTop must be above kGroundTop for the box to have a positive height. Centred halfway, the
  // trigger fills exactly the space between the two.
  const float mouthHeight = Tuning::kMouthTop - Tuning::kGroundTop;
  mouth.transform().SetLocalPosition(glm::vec3(0.f, Tuning::kGroundTop + mouthHeight * 0.5f, 0.f));
  auto& trigger = mouth.AddComponent<engine::BoxCollider>(
      glm::vec3(Tuning::kMouthHalfWidth * 2.f, mouthHeight, Tuning::kMouthHalfWidth * 2.f));
  trigger.SetTrigger(true);
  // Ground and mouth carry the same component; what sets them apart here is the layer and the
  // mouth's collider being a trigger.
  mouth.AddComponent<game::ShredderController>();

  BuildLook(shredderHolder);
}

}  // namespace content
