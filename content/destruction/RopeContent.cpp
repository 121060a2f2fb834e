/*
 * Assembles the rope variant as children of the holder it is given. Build fills a burst pool with
 * ready-made copies, hangs a rope rig under the rope controller and lays a wide collider below.
 * The same rig template serves twice: its build function makes the first rope directly, and the
 * controller receives the template for later ones. Because copies and rig are made by calling
 * build functions by hand, the order of creation here is the order in which parts can find each
 * other.
 */
#include "content/destruction/RopeContent.h"

#include "content/destruction/BurstTemplates.h"
#include "content/destruction/CoinTemplate.h"
#include "content/destruction/DestructionTuning.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SoftRope.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/ExplosionPoolManager.h"

namespace content {
namespace {

using Tuning = DestructionTuning;

// The rig's origin is the middle of the span, so the rope's ends and the posts sit at plus and
// minus kRopeHalfSpan on x.
void BuildRopeRig(engine::GameObject& root) {
  engine::GameObject& rope = root.CreateChild("Rope");
  rope.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Get().Cylinder(10),
                                          engine::Material{"Rope", game::RopeController::kCalmColour, 0.1f});
  engine::SoftRope::Settings settings;
  settings.start = glm::vec3(-Tuning::kRopeHalfSpan, 0.f, 0.f);
  settings.end = glm::vec3(Tuning::kRopeHalfSpan, 0.f, 0.f);
  settings.links = Tuning::kRopeLinks;
  settings.length = Tuning::kRopeLength;
  settings.mass = 0.4f;
  settings.stiffness = 1.f;
  settings.damping = 0.06f;
  settings.iterations = 12;
  settings.thickness = 0.07f;
  settings.catchSize = 0.5f;
  settings.linkLayer = game::PhysicsLayers::kRopeLink;
  auto& soft = rope.AddComponent<engine::SoftRope>(settings);
  // Stretch and colour both start from the controller's calm values, so a fresh rope already
  // matches its calm state.
  soft.SetStretchingScale(game::RopeController::kCalmStretch);
  soft.tearResistance = Tuning::kRopeTearStrain;

  // Posts at the rope's ends.
  for (float side : {-1.f, 1.f}) {
    engine::GameObject& post = root.CreateChild(side < 0 ? "PostLeft" : "PostRight");
    // The post is 1.4 tall and centred at -0.6, so it reaches from -1.3 to 0.1 and its top stands
    // just above the rope's end.
    post.transform().SetLocalPosition(glm::vec3(side * Tuning::kRopeHalfSpan, -0.6f, 0.f));
    post.transform().SetLocalScale(glm::vec3(0.12f, 1.4f, 0.12f));
    post.AddComponent<engine::MeshRenderer>(engine::MeshLibrary::Get().Cylinder(12),
                                            engine::Material{"RopePost", engine::Color(0.3f, 0.22f, 0.16f, 1.f), 0.f});
  }
}

}  // namespace

std::shared_ptr<const engine::Prefab> RopeContent::RopeTemplate() {
  // Built on the first call and shared afterwards; the template holds only a name and a function,
  // so sharing it shares no scene objects.
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"RopeRig", &BuildRopeRig});
  return prefab;
}

void RopeContent::Build(engine::GameObject& ropeHolder, game::RopeController::BoostUiSource boostUi) {
  engine::GameObject& pool = ropeHolder.CreateChild("ExplosionPool");
  game::ExplosionPoolManager::Settings bursts;
  bursts.breakBrickParticle = BurstTemplates::Rope();
  bursts.coinMaterials = CoinTemplate::Materials();
  bursts.size = Tuning::kRopeBurstPoolSize;
  auto& poolManager = pool.AddComponent<game::ExplosionPoolManager>(bursts);
  // The holder is off at creation: its copies are built now, so switching it on makes none.
  const auto& burst = BurstTemplates::Rope();
  for (int i = 0; i < Tuning::kRopeBurstPoolSize; ++i) {
    engine::GameObject& copy = pool.CreateChild(burst->name);
    burst->build(copy);
    copy.SetActive(false);
    // The burst template must put an ExplodeObjectController on its root, because the pointer is
    // dereferenced here. The copy is switched off before it is handed over.
    poolManager.Adopt(*copy.GetComponent<game::ExplodeObjectController>());
  }

  engine::GameObject& controller = ropeHolder.CreateChild("RopeController");
  controller.transform().SetLocalPosition(glm::vec3(0.f, Tuning::kRopeHeight, Tuning::kRopePlaneZ));
  // Built in place rather than instantiated: the scene's own build already defers the waking.
  const auto& rig = RopeTemplate();
  rig->build(controller.CreateChild(rig->name));
  // Added after the rig, so the first rope is already a child when the controller is created.
  controller.AddComponent<game::RopeController>(RopeTemplate(), std::move(boostUi));

  engine::GameObject& floor = ropeHolder.CreateChild("RopeCatchFloor");
  // The box is centred on its object and 1 thick, so pieces rest half a unit above
  // kCatchFloorHeight.
  floor.transform().SetLocalPosition(glm::vec3(0.f, Tuning::kCatchFloorHeight, 0.f));
  floor.AddComponent<engine::BoxCollider>(glm::vec3(60.f, 1.f, 60.f));
}

}  // namespace content
