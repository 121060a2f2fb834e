/*
 * Builds turret objects from a Look, a small bundle of colours, glow, barrel count and level that
 * the level prefabs' lambdas carry by value. The playable turrets run the whole chain: body,
 * barrels, speed trail, laser controller and last the animator, whose event calls back into the
 * controller. The display models stop after the body and the barrels, so both kinds share one
 * shape. Level prefabs are made anew at each call, while the two special ones are made once and
 * then shared.
 */
#include "content/fleet/TurretTemplates.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include <glm/vec2.hpp>

#include "content/fleet/FleetPalette.h"
#include "content/fleet/MeshParts.h"
#include "engine/anim/Animator.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"
#include "game/turrets/LaserController.h"

namespace content {
namespace {

constexpr float kBarrelHeight = 1.03f;  // the aiming point's height: bullets leave at the bricks it saw
// The deepest head, at level 8, is 0.62 deep and so ends at 0.31, which leaves the muzzles well
// clear of the face.
constexpr float kMuzzleForward = 0.62f;

struct Look {
  engine::Color metal;
  engine::Color trim;
  engine::Color accent;
  float glow;
  int barrels;
  int level;  // 0 for the special turret
};

// Barrel muzzles across the head's face; barrel 0 (the aimed one) is the middle or upper left.
std::vector<glm::vec2> BarrelLayout(int count) {
  switch (count) {
    case 1: return {{0.f, 0.f}};
    case 2: return {{-0.09f, 0.f}, {0.09f, 0.f}};
    case 3: return {{0.f, 0.f}, {-0.16f, 0.f}, {0.16f, 0.f}};
    case 4: return {{-0.09f, 0.08f}, {0.09f, 0.08f}, {-0.09f, -0.08f}, {0.09f, -0.08f}};
    // Any count other than 1 to 4 lands here and gets six muzzles in two rows of three; the
    // special turret relies on this.
    default: return {{0.f, 0.08f}, {-0.16f, 0.08f}, {0.16f, 0.08f}, {0.f, -0.08f}, {-0.16f, -0.08f}, {0.16f, -0.08f}};
  }
}

// Shoot falls back to Idle by the exit transition, so one trigger gives one recoil. The shot
// itself is an event inside that state: 0.25 of 0.25 seconds puts it about 0.06 seconds after the
// recoil starts at normal speed.
engine::Animator& AddShootAnimator(engine::GameObject& root, game::LaserController& turret) {
  auto& animator = root.AddComponent<engine::Animator>();
  animator.AddState("Idle", 1.f, true)
      .AddState("Shoot", TurretTemplates::kShootStateSeconds, false)
      .AddExitTransition("Shoot", "Idle")
      .SetDefaultState("Idle");
  // The event holds a Ref and asks it again at each firing, so a controller that is gone makes the
  // event do nothing.
  engine::Ref<game::LaserController> shooter = turret.RefTo(&turret);
  animator.AddEvent("Shoot", TurretTemplates::kFiringMoment, [shooter] {
    if (game::LaserController* t = shooter.Get()) t->Shoot();
  });
  return animator;
}

void BuildBody(engine::GameObject& root, const Look& look) {
  using P = MeshParts::Placement;
  // The special turret's level 0 counts as rank 1 here, so its head has the level 1 size of 0.43
  // by 0.295 by 0.445. Level 8 reaches 0.64 by 0.40 by 0.62.
  const float rank = static_cast<float>(std::max(look.level, 1));
  const float headWidth = 0.40f + 0.03f * rank;
  const float headHeight = 0.28f + 0.015f * rank;
  const float headDepth = 0.42f + 0.025f * rank;
  const float headY = 1.0f;

  MeshParts::Add(root, "Base", MeshParts::Cylinder(), P{{0.f, 0.07f, 0.f}, {}, {0.74f, 0.14f, 0.74f}}, look.trim);
  MeshParts::Add(root, "Pedestal", MeshParts::Cylinder(), P{{0.f, 0.48f, 0.f}, {}, {0.26f, 0.7f, 0.26f}}, look.metal);
  MeshParts::Add(root, "Head", MeshParts::Box(), P{{0.f, headY, 0.f}, {}, {headWidth, headHeight, headDepth}},
                 look.metal);
  // The extra 0.02 is half the plate's thickness, so it rests on the head's top at every head
  // height.
  MeshParts::Add(root, "HeadPlate", MeshParts::Box(),
                 P{{0.f, headY + headHeight * 0.5f + 0.02f, 0.f}, {}, {headWidth * 0.8f, 0.04f, headDepth * 0.8f}},
                 look.accent, look.glow);
  // The extras add up with the level: a skirt from 3, fins from 5 and an orb from 7, so level 5
  // has skirt and fins but no orb. Level 0 passes all three tests, which gives the special turret
  // every extra.
  if (look.level == 0 || look.level >= 3)
    MeshParts::Add(root, "Skirt", MeshParts::Cylinder(), P{{0.f, 0.16f, 0.f}, {}, {0.82f, 0.04f, 0.82f}},
                   look.accent, look.glow);
  // The side factor mirrors both the offset and the tilt, so the fins lean symmetrically.
  if (look.level == 0 || look.level >= 5)
    for (int side : {-1, 1})
      MeshParts::Add(root, side < 0 ? "FinLeft" : "FinRight", MeshParts::Box(),
                     P{{side * (headWidth * 0.5f + 0.03f), headY, -0.04f}, {0.f, 0.f, side * -12.f},
                       {0.05f, headHeight * 1.3f, headDepth * 0.8f}},
                     look.accent, look.glow);
  // The orb has full glow whatever the look says; at level 7 the other accents glow at 0.5.
  if (look.level == 0 || look.level >= 7)
    MeshParts::Add(root, "Orb", MeshParts::Sphere(), P{{0.f, headY + headHeight * 0.5f + 0.14f, -0.1f}, {}, {0.16f, 0.16f, 0.16f}},
                   look.accent, 1.f);
}

// Returns the holder of the muzzles, which the laser controller needs in its settings. The
// children are created in layout order, so Barrel0 is the first entry of BarrelLayout.
engine::GameObject& BuildBarrels(engine::GameObject& root, const Look& look) {
  using P = MeshParts::Placement;
  engine::GameObject& holder = root.CreateChild("ShootSpawnPoints");
  holder.transform().SetLocalPosition(glm::vec3(0.f, kBarrelHeight, 0.f));
  const std::vector<glm::vec2> layout = BarrelLayout(look.barrels);
  // The tube grows from 0.395 at level 1 to 0.5 at level 8.
  const float tube = 0.38f + 0.015f * static_cast<float>(std::max(look.level, 1));
  for (size_t i = 0; i < layout.size(); ++i) {
    // The barrel object is the muzzle; its tube reaches back into the head.
    engine::GameObject& muzzle = holder.CreateChild("Barrel" + std::to_string(i));
    // The layout's y counts from the holder's height, so with four barrels the rows lie at 1.11
    // and 0.95.
    muzzle.transform().SetLocalPosition(glm::vec3(layout[i].x, layout[i].y, kMuzzleForward));
    // The quarter turn lays the cylinder along the firing axis, and the shift back by half its
    // length puts its front end exactly on the muzzle's origin.
    MeshParts::Add(muzzle, "Tube", MeshParts::Cylinder(), P{{0.f, 0.f, -tube * 0.5f}, {90.f, 0.f, 0.f}, {0.08f, tube, 0.08f}},
                   look.metal);
    MeshParts::Add(muzzle, "MuzzleRing", MeshParts::Cylinder(), P{{0.f, 0.f, -0.02f}, {90.f, 0.f, 0.f}, {0.11f, 0.05f, 0.11f}},
                   look.accent, look.glow);
  }
  return holder;
}

// The trail hangs on its own child near the ground and behind the turret, on the side away from
// the barrels.
void AddSpeedTrail(engine::GameObject& root, const Look& look) {
  engine::GameObject& foot = root.CreateChild("SpeedTrail");
  foot.transform().SetLocalPosition(glm::vec3(0.f, 0.12f, -0.3f));
  auto& trail = foot.AddComponent<engine::TrailRenderer>();
  trail.time = 0.f;  // slow mode shows none; a speed-up lengthens it
  trail.startWidth = 0.3f;
  trail.endWidth = 0.f;
  trail.startColor = look.accent;
  // Same colour with zero alpha, so the tail fades without changing hue.
  trail.endColor = engine::Color(look.accent.r, look.accent.g, look.accent.b, 0.f);
  trail.material() = engine::Material{"SpeedTrail", look.accent, 0.6f};
}

// The order matters: the controller's settings take a reference to the barrel holder, and the
// animator's event takes one to the controller, so each must exist before the next step.
void BuildTurret(engine::GameObject& root, const Look& look, bool special) {
  BuildBody(root, look);
  engine::GameObject& barrels = BuildBarrels(root, look);
  AddSpeedTrail(root, look);
  game::LaserController::Settings settings;
  // The look's 0 only marks the special turret for the body; the controller gets level 1 instead,
  // together with the special flag.
  settings.level = std::max(look.level, 1);
  settings.isSpecialTurret = special;
  // Only the brick layer is in the mask.
  settings.layerMask = engine::LayerMask::Bit(game::PhysicsLayers::kBrick);
  settings.shootSpawnPointHolder = barrels.ref();
  auto& turret = root.AddComponent<game::LaserController>(settings);
  AddShootAnimator(root, turret);
}

// The map decides metal and trim, the level decides accent, glow and barrels. Glow is a step: none
// up to level 5, 0.5 from level 6.
Look LevelLook(int map, int level) {
  return Look{FleetPalette::MapMetal(map), FleetPalette::MapTrim(map), FleetPalette::LevelAccent(level),
              level >= 6 ? 0.5f : 0.f, TurretTemplates::BarrelCount(level), level};
}

// The trim colour serves as the accent too, and level 0 switches on all the extras in BuildBody.
Look SpecialLook() {
  return Look{FleetPalette::Special(), FleetPalette::SpecialTrim(), FleetPalette::SpecialTrim(), 1.f,
              TurretTemplates::kSpecialBarrels, 0};
}

}  // namespace

// Levels outside 1 to 8 are clamped before the lookup, so 0 gives one barrel and 12 gives four.
int TurretTemplates::BarrelCount(int level) {
  static constexpr std::array<int, 8> kBarrels = {1, 1, 2, 2, 3, 3, 4, 4};
  return kBarrels[static_cast<size_t>(std::clamp(level, 1, 8) - 1)];
}

// The level is not clamped here, unlike in BarrelCount, so callers pass 1 to 8 to get the names
// the folder expects.
std::string TurretTemplates::TemplateName(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "Turret_%02d", level);
  return name;
}

// The lambda keeps its own copy of the look, so the prefab needs nothing from this call once it
// has returned.
std::shared_ptr<const engine::Prefab> TurretTemplates::Make(int map, int level) {
  const Look look = LevelLook(map, level);
  return std::make_shared<const engine::Prefab>(
      engine::Prefab{TemplateName(level), [look](engine::GameObject& root) { BuildTurret(root, look, false); }});
}

std::shared_ptr<const engine::Prefab> TurretTemplates::Special() {
  // Made on the first call; later calls return the same pointer.
  static const std::shared_ptr<const engine::Prefab> prefab = [] {
    const Look look = SpecialLook();
    return std::make_shared<const engine::Prefab>(
        engine::Prefab{"SpecialTurret", [look](engine::GameObject& root) { BuildTurret(root, look, true); }});
  }();
  return prefab;
}

// Carries the same name as the playable prefab of that level, so the name alone does not tell the
// two apart.
std::shared_ptr<const engine::Prefab> TurretTemplates::Display(int map, int level) {
  const Look look = LevelLook(map, level);
  return std::make_shared<const engine::Prefab>(engine::Prefab{TemplateName(level), [look](engine::GameObject& root) {
                                                                 BuildBody(root, look);
                                                                 BuildBarrels(root, look);
                                                               }});
}

std::shared_ptr<const engine::Prefab> TurretTemplates::SpecialDisplay() {
  static const auto prefab =
      std::make_shared<const engine::Prefab>(engine::Prefab{"SpecialTurretModel", [](engine::GameObject& root) {
                                                              BuildBody(root, SpecialLook());
                                                              BuildBarrels(root, SpecialLook());
                                                            }});
  return prefab;
}

}  // namespace content
