/*
 * Builds the spiral and the circle from one radius and rebuilds both whenever a route is added at
 * run time. Start settles the turn count, generates the shapes and joins them; afterwards the
 * OnAddRoute event drives AddRoute, which raises the count and hands over to
 * SetPlayerPosOnNewSpline. That method wraps GenerateSplines in a save and a restore of the
 * carriers' positions, because a follower's percent means another place once the route has grown.
 * Special-route skills only switch the particle systems found under this object on and off.
 */
#include "game/turrets/SplineController.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/EllipsePrimitive.h"
#include "engine/spline/SpiralPrimitive.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineNode.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/LevelPersistData.h"
#include "game/core/SkillSettings.h"
#include "game/turrets/CarrierRoster.h"
#include "game/turrets/LaserMovementController.h"

namespace game {
namespace {
const char* const kLeaderBoardScene = "LeaderBoardScene";

// The stored route count is a real; a hand-edited one may be negative, not a number or absurd.
int RouteTurnsFromRecord(float routeCount) {
  // NaN compares false with everything, so neither the negative test nor the limit test below
  // would stop it, and casting it to int is undefined.
  if (!std::isfinite(routeCount) || routeCount < 0.f) {
    engine::Log::Warning("Stored RouteCount " + std::to_string(routeCount) + " is not a route count; 0 routes used");
    return 0;
  }
  // The cap comes before the cast, so a value such as 1e20, which fits no int, is not converted.
  if (routeCount > static_cast<float>(engine::SpiralPrimitive::kMaxIterations)) {
    engine::Log::Warning("Stored RouteCount " + std::to_string(routeCount) + " is beyond the spiral's limit; " +
                         std::to_string(engine::SpiralPrimitive::kMaxIterations) + " used");
    return engine::SpiralPrimitive::kMaxIterations;
  }
  return static_cast<int>(routeCount);  // toward zero: 2.9 routes are two turns
}
}  // namespace

SplineController::SplineController(engine::Ref<engine::SplineComputer> spiral,
                                   engine::Ref<engine::SplineComputer> circular, Settings settings)
    : SpiralSpline(std::move(spiral)),
      CircularSpline(std::move(circular)),
      _radius(settings.radius),
      _stretch(settings.stretch),
      _iterations(settings.iterations),
      _clockwise(settings.clockwise) {}

void SplineController::OnEnable() {
  // Each subscription has its twin in OnDisable with the same object and method. An event added
  // here needs one there too, or a disabled controller would go on receiving it.
  EventManager::OnAddRoute.Subscribe(this, &SplineController::AddRoute);
  EventManager::OnUseSkill.Subscribe(this, &SplineController::UseSkill);
}

void SplineController::OnDisable() {
  EventManager::OnAddRoute.Unsubscribe(this, &SplineController::AddRoute);
  EventManager::OnUseSkill.Unsubscribe(this, &SplineController::UseSkill);
}

void SplineController::Start() {
  std::vector<engine::ParticleSystem*> systems;
  gameObject().GetComponentsInChildren<engine::ParticleSystem>(systems, true);
  _splineParticles.clear();
  for (engine::ParticleSystem* system : systems) _splineParticles.push_back(system->RefTo(system));
  // In the leaderboard scene AiLevelManager raises OnAddRoute once for each of the rival's routes,
  // so reading the player's own count as well would add the two together.
  if (engine::SceneManager::Get().GetActiveScene().name() != kLeaderBoardScene)
    _iterations = RouteTurnsFromRecord(LevelPersistData::Instance().RouteCount);
  GenerateSplines();
  // With no turns the circle stays unconnected; the first AddRoute makes the join instead.
  if (_iterations > 0) ConnectJunction();
}

// Writes both shapes from the current fields but moves no follower. Once carriers are on the
// routes, go through SetPlayerPosOnNewSpline.
void SplineController::GenerateSplines() {
  engine::SplineComputer* spiral = SpiralSpline.Get();
  engine::SplineComputer* circle = CircularSpline.Get();
  if (!spiral || !circle) {
    engine::Log::Error("SplineController has no spiral or no circle route; routes not built");
    return;
  }
  engine::SpiralPrimitive spiralShape;
  spiralShape.iterations = _iterations;
  // Equal start and end radii keep the spiral's width constant, so its turns stack instead of
  // widening.
  spiralShape.startRadius = _radius;
  spiralShape.endRadius = _radius;
  spiralShape.stretch = _stretch;
  spiralShape.clockwise = _clockwise;
  spiralShape.ApplyTo(*spiral);

  engine::EllipsePrimitive ring;
  ring.xRadius = _radius * 0.5f;
  ring.yRadius = _radius * 0.5f;
  ring.rotation = glm::vec3(90.f, 0.f, 0.f);  // lies flat
  ring.ApplyTo(*circle);
  // The reversal belongs to each build, after ApplyTo has written the points in the primitive's
  // own order. Without it the circle would run the other way round.
  ReversePointOrder(*circle);
}

void SplineController::AddRoute() {
  if (_iterations >= engine::SpiralPrimitive::kMaxIterations) {
    engine::Log::Warning("The spiral is at its longest; the new route adds no turn");
    return;
  }
  // The test sees the count before the increment: 0 to 1 connects the junction, 1 to 2 finds it
  // already made. The count must be raised before the rebuild, which reads it.
  if (_iterations++ == 0) ConnectJunction();
  SetPlayerPosOnNewSpline();
}

// Works in three passes: note the carriers' world positions, rebuild both splines, then set each
// follower to the percent nearest its old position. A carrier halfway along a one-turn spiral is
// at about 0.5, but with two turns the same spot lies near 0.25; keeping the percent would make it
// jump.
void SplineController::SetPlayerPosOnNewSpline() {
  const auto* carriers = Carriers();
  _carrierPositions.clear();
  // A carrier that is gone still takes a slot, filled with the origin, so index i means the same
  // carrier in both lists.
  if (carriers)
    for (const auto& carrier : *carriers)
      _carrierPositions.push_back(carrier ? carrier->transform().position() : glm::vec3(0.f));

  GenerateSplines();
  engine::SplineComputer* spiral = SpiralSpline.Get();
  engine::SplineComputer* circle = CircularSpline.Get();
  if (!spiral || !circle) return;
  spiral->Rebuild();
  circle->Rebuild();
  if (!carriers) return;

  for (size_t i = 0; i < carriers->size() && i < _carrierPositions.size(); ++i) {
    LaserMovementController* carrier = (*carriers)[i].Get();
    if (!carrier) continue;
    engine::SplineFollower* follower = carrier->PlayerSplineFollower.Get();
    if (!follower) continue;
    follower->Rebuild();
    // Index 0 stands for the circle and any other value for the spiral, as SpawnNewLaser in
    // AiLevelManager assigns it.
    engine::SplineComputer* route = carrier->CurrentSpineIndex != 0 ? spiral : circle;
    const engine::SplineSample nearest = route->Project(_carrierPositions[i], 0.0, 1.0);
    follower->SetPercent(nearest.percent, false);
  }
}

// Turns a spline's direction round without changing its shape. Points trade places end for end,
// and each one's handles are swapped too, since the handle that led out of a point now leads into
// it.
void SplineController::ReversePointOrder(engine::SplineComputer& spline) {
  std::vector<engine::SplinePoint> points = spline.GetPoints(engine::Space::World);
  const size_t n = points.size();
  auto swapHandles = [](engine::SplinePoint& p) { std::swap(p.tangentIn, p.tangentOut); };
  for (size_t i = 0; i < n / 2; ++i) {
    std::swap(points[i], points[n - 1 - i]);
    swapHandles(points[i]);
    swapHandles(points[n - 1 - i]);
  }
  // The middle point of an odd count keeps its place but still needs its handles swapped. With 5
  // points the loop handles 0 with 4 and 1 with 3, and index 2 is done here.
  if (n % 2 == 1) swapHandles(points[n / 2]);
  spline.SetPoints(std::move(points), engine::Space::World);
}

void SplineController::UseSkill(const SkillSettings* skillSettings, float duration) {
  if (!skillSettings || skillSettings->SkillType != SkillSettings::SkillTypes::SpecialRoute) return;
  SetParticlesActive(true);
  Brevant::WaitAndAction(*this, duration, [this] { SetParticlesActive(false); });
}

// A node tied to the spiral alone does not count; it must also list the circle's point 0.
bool SplineController::isJunctionConnected() const {
  engine::SplineComputer* spiral = SpiralSpline.Get();
  engine::SplineComputer* circle = CircularSpline.Get();
  if (!spiral || !circle) return false;
  engine::SplineNode* node = spiral->GetNode(0);
  return node && node->HasConnection(*circle, 0);
}

// The pointer leads into the roster's own list and is null when the scene has no roster, so
// callers test it first.
const std::vector<engine::Ref<LaserMovementController>>* SplineController::Carriers() {
  // The spectator scene's staged roster takes this place there, once it exists.
  CarrierRoster* roster = CarrierRoster::Find();
  return roster ? &roster->AllLaserMovementParentsInGame : nullptr;
}

// Ties point 0 of both routes to one node. A node found on the spiral's first point only needs the
// circle added, while one made here has to be given both connections.
void SplineController::ConnectJunction() {
  engine::SplineComputer* spiral = SpiralSpline.Get();
  engine::SplineComputer* circle = CircularSpline.Get();
  if (!spiral || !circle) return;
  engine::SplineNode* node = spiral->GetNode(0);
  if (!node) {
    // The scene should hold the junction; make it rather than leave the spiral unreachable.
    engine::Log::Warning("No junction node on the spiral's first point; one is made");
    engine::GameObject& holder = gameObject().CreateChild("Junction");
    node = &holder.AddComponent<engine::SplineNode>();
    node->AddConnection(*spiral, 0);
  }
  node->AddConnection(*circle, 0);
}

void SplineController::SetParticlesActive(bool active) {
  for (const auto& system : _splineParticles)
    if (system) system->gameObject().SetActive(active);
}

}  // namespace game
