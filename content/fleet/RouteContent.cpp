/*
 * Creates the object that holds the turret routes: a spiral spline, a circular spline, a junction
 * node and a ring of sparkle emitters. The splines get no points here; they are passed with the
 * route measurements to SplineController. Everything hangs from one controller object on the
 * tower's axis, so the heights of its children count from kRouteHeight.
 */
#include "content/fleet/RouteContent.h"

#include <cmath>
#include <string>

#include "content/fleet/FleetTuning.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineNode.h"
#include "game/turrets/SplineController.h"

namespace content {
namespace {

void AddSparkles(engine::GameObject& controller) {
  for (int i = 0; i < RouteContent::kSparkleCount; ++i) {
    // Spreads the spots evenly, starting at +z and turning towards +x: angle 0 gives (0, 2.6) in x
    // and z, a quarter turn gives (2.6, 0).
    const float angle = 2.f * engine::Mathf::Pi * static_cast<float>(i) / RouteContent::kSparkleCount;
    engine::GameObject& spot = controller.CreateChild("RouteSparkles" + std::to_string(i));
    spot.transform().SetLocalPosition(
        glm::vec3(FleetTuning::kRouteRadius * std::sin(angle), 0.1f, FleetTuning::kRouteRadius * std::cos(angle)));
    // Tips the emitter's forward axis up, so the sparkles rise from the route.
    spot.transform().SetLocalRotation(engine::Euler(glm::vec3(-90.f, 0.f, 0.f)));
    auto& sparkles = spot.AddComponent<engine::ParticleSystem>();
    sparkles.loop = true;
    sparkles.duration = 1.f;
    sparkles.burstCount = 0;
    // With no burst, particles come only at this rate: 14 a second living 0.9 s keeps about 13
    // alive at each spot.
    sparkles.rateOverTime = 14.f;
    sparkles.startLifetime = 0.9f;
    sparkles.startSpeed = 1.2f;
    sparkles.startSize = 0.08f;
    sparkles.coneAngle = 35.f;
    sparkles.radius = 0.5f;
    sparkles.look = engine::ParticleLook::Billboard;
    sparkles.startColor = engine::Color(0.55f, 0.95f, 1.f, 1.f);
    sparkles.material() = engine::Material{"RouteSparkle", sparkles.startColor, 1.f};
    // Built switched off, so no sparkles show until other code enables the spot.
    spot.SetActive(false);
  }
}

}  // namespace

void RouteContent::Build(engine::Scene& scene) {
  engine::GameObject& controller = scene.CreateObject("SplineController");
  controller.transform().SetLocalPosition(glm::vec3(0.f, FleetTuning::kRouteHeight, 0.f));
  auto& spiral = controller.CreateChild("SpiralSpline").AddComponent<engine::SplineComputer>();
  auto& circle = controller.CreateChild("CircularSpline").AddComponent<engine::SplineComputer>();
  // The junction sits on the spiral's first point; the circle joins it once a route is bought.
  controller.CreateChild("Junction").AddComponent<engine::SplineNode>().AddConnection(spiral, 0);
  AddSparkles(controller);

  game::SplineController::Settings settings;
  // This setting takes the full width, 5.2, although the sparkles above are placed with the radius
  // of 2.6.
  settings.radius = FleetTuning::kRouteDiameter;
  settings.stretch = FleetTuning::kSpiralStretch;
  settings.iterations = 0;
  settings.clockwise = FleetTuning::kSpiralClockwise;
  // Added last, once both splines, the junction and the sparkle spots exist under the object.
  controller.AddComponent<game::SplineController>(spiral.RefTo(&spiral), circle.RefTo(&circle), settings);
}

}  // namespace content
