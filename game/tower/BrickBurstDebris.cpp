/*
 * Runs burst cubes as balls in a private world and keeps their Transforms in step with it. Launch
 * enters a burst in _live, and each fixed step then places the shredder boxes, steers the cubes,
 * advances the world, writes the poses back and passes on contacts. Three links must agree: a
 * burst's _debrisSlot indexes _live, a cube names its ball, and _owners leads from the ball back
 * to both. Launch and Release are where these links are made and undone together.
 */
#include "game/tower/BrickBurstDebris.h"

#include <glm/glm.hpp>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/tower/ExplodeObjectControllerAndroid.h"
#include "game/tower/ShredderController.h"

namespace game {

engine::BallWorld::Settings BrickBurstDebris::CubeSettings() {
  engine::BallWorld::Settings settings;
  settings.drag = 0.f;
  settings.bounce = 0.f;
  settings.friction = 0.25f;
  return settings;
}

// Adding the same part twice does nothing. The box enters the world with no size and gets its real
// bounds from PlacePart; a negative index means the world gave it no place, so the part is not
// kept.
void BrickBurstDebris::AddPart(ShredderController& part, const engine::BoxCollider& box) {
  for (const Part& p : _parts)
    if (p.part == &part) return;
  Part added{&part, &box, -1, box.isTrigger()};
  added.index = added.sensor ? _world.AddSensor(glm::vec3(0.f), glm::vec3(0.f)) : _world.AddSolid(glm::vec3(0.f), glm::vec3(0.f));
  if (added.index < 0) return;
  PlacePart(added);
  _parts.push_back(added);
}

// Solids and sensors are removed through separate calls, so the kind stored at adding decides
// which index space is meant.
void BrickBurstDebris::RemovePart(ShredderController& part) {
  for (size_t i = 0; i < _parts.size(); ++i) {
    if (_parts[i].part != &part) continue;
    if (_parts[i].sensor)
      _world.RemoveSensor(_parts[i].index);
    else
      _world.RemoveSolid(_parts[i].index);
    _parts.erase(_parts.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// The box's world bounds (the shredder stands upright, so its boxes are axis-aligned).
void BrickBurstDebris::PlacePart(const Part& part) {
  const engine::Transform& t = part.box->transform();
  const glm::vec3 center = t.TransformPoint(part.box->center());
  // Half extents in world units: a side of 2 at scale 3 gives 3.
  const glm::vec3 half = part.box->size() * t.lossyScale() * 0.5f;
  if (part.sensor)
    _world.PlaceSensor(part.index, center, half);
  else
    _world.PlaceSolid(part.index, center, half);
}

// Only a burst that is not yet live gets balls and a slot; a repeated launch reuses them and just
// restarts the cubes from their present positions.
void BrickBurstDebris::Launch(ExplodeObjectControllerAndroid& burst, const glm::vec3& velocity) {
  if (burst._debrisSlot == kNotLive) {
    Live live;
    live.burst = &burst;
    const auto& bodies = burst.rigidbodies();
    for (size_t i = 0; i < bodies.size() && live.count < BrickBurst::kMaxCubes; ++i) {
      engine::Rigidbody* body = bodies[i].Get();
      if (!body) continue;
      Cube& cube = live.cubes[static_cast<size_t>(live.count)];
      // Radii follow the count of cubes taken, not the body index: if body 0 is gone, body 1
      // becomes cube 0 and uses radius 0.
      cube.ball = _world.Add(burst.CubeRadii[static_cast<size_t>(live.count)]);
      cube.transform = &body->transform();
      cube.mirror = body;
      // The table is indexed by ball number, so ball 5 needs six entries.
      if (_owners.size() <= cube.ball) _owners.resize(cube.ball + 1);
      _owners[cube.ball] = Owner{static_cast<uint32_t>(_live.size()), live.count};
      ++live.count;
    }
    burst._debrisSlot = static_cast<uint32_t>(_live.size());
    _live.push_back(live);
  }
  Live& live = _live[burst._debrisSlot];
  for (int i = 0; i < live.count; ++i) {
    Cube& cube = live.cubes[static_cast<size_t>(i)];
    _world.Launch(cube.ball, cube.transform->position(), velocity);
    cube.forward = cube.transform->forward();
    // Noting the version here keeps the next Steer from taking the spawn's own placement for a
    // move by hand.
    cube.writtenVersion = cube.transform->version();
    cube.mirror->SetVelocity(velocity);
  }
}

// Clears the speed only; the burst stays live, so gravity acts on its cubes again at the next
// step.
void BrickBurstDebris::StopCubes(ExplodeObjectControllerAndroid& burst) {
  if (burst._debrisSlot == kNotLive) return;
  Live& live = _live[burst._debrisSlot];
  for (int i = 0; i < live.count; ++i) {
    Cube& cube = live.cubes[static_cast<size_t>(i)];
    _world.SetVelocity(cube.ball, glm::vec3(0.f));
    cube.mirror->SetVelocity(glm::vec3(0.f));
  }
}

void BrickBurstDebris::Release(ExplodeObjectControllerAndroid& burst) {
  const uint32_t slot = burst._debrisSlot;
  // The slot must still hold this very burst; otherwise a stale number would release another one.
  if (slot == kNotLive || slot >= _live.size() || _live[slot].burst != &burst) return;
  for (int i = 0; i < _live[slot].count; ++i) {
    const uint32_t ball = _live[slot].cubes[static_cast<size_t>(i)].ball;
    _world.Remove(ball);
    // An empty owner makes Dispatch drop events still queued for this ball.
    _owners[ball] = Owner{};
  }
  burst._debrisSlot = kNotLive;
  // The last entry fills the gap, so removal moves one burst at most. Releasing slot 1 of 4 copies
  // entry 3 to slot 1, then points that burst and its balls' owners at 1 before the tail is
  // popped.
  if (slot != _live.size() - 1) {
    _live[slot] = _live.back();
    Live& moved = _live[slot];
    moved.burst->_debrisSlot = slot;
    for (int i = 0; i < moved.count; ++i) _owners[moved.cubes[static_cast<size_t>(i)].ball].live = slot;
  }
  _live.pop_back();
}

void BrickBurstDebris::OnDestroy() {
  // Bursts may outlive this component, so none may keep a slot into the emptied list.
  for (Live& live : _live) live.burst->_debrisSlot = kNotLive;
  _live.clear();
}

void BrickBurstDebris::FixedUpdate() {
  _world.SetGravity(engine::Physics::gravity());
  // Boxes are placed afresh before each step, so the balls meet the shredder where it stands now.
  for (const Part& part : _parts) PlacePart(part);
  for (Live& live : _live) Steer(live);
  const float dt = engine::Time::fixedDeltaTime();
  _world.Step(dt);
  for (Live& live : _live) WriteBack(live, dt);
  Dispatch();
}

// A cube moved by hand since the last step carries on from there; the cubes of a burst that
// landed are drawn round and in.
void BrickBurstDebris::Steer(Live& live) {
  const bool drawIn = live.burst->ShouldRotateOrbital;
  for (int i = 0; i < live.count; ++i) {
    Cube& cube = live.cubes[static_cast<size_t>(i)];
    // A version other than the one last written means that something else changed the Transform;
    // the ball then takes over its position and facing.
    if (cube.transform->version() != cube.writtenVersion) {
      _world.Teleport(cube.ball, cube.transform->position());
      cube.forward = cube.transform->forward();
      cube.writtenVersion = cube.transform->version();
    }
    if (!drawIn) continue;
    const engine::BallWorld::Ball& ball = _world.ball(cube.ball);
    // The world hands out its ball read-only, so the swing works on copies that are put back
    // through Teleport and SetVelocity.
    glm::vec3 position = ball.position, velocity = ball.velocity;
    ExplodeObjectControllerAndroid::DrawIn(position, velocity, cube.forward);
    _world.Teleport(cube.ball, position);
    _world.SetVelocity(cube.ball, velocity);
  }
}

void BrickBurstDebris::WriteBack(Live& live, float dt) {
  const bool drawIn = live.burst->ShouldRotateOrbital;
  for (int i = 0; i < live.count; ++i) {
    Cube& cube = live.cubes[static_cast<size_t>(i)];
    const engine::BallWorld::Ball& ball = _world.ball(cube.ball);
    // A sleeping ball has not moved, so its Transform is left alone; a cube being drawn in is
    // still written, as its facing matters too.
    if (ball.asleep && !drawIn) continue;
    if (drawIn) {
      // It faces the draw-in point and rolls over the ground as a ball would in the step; the
      // roll turns the axis of its next swing, so each cube takes a path of its own.
      glm::quat rotation = engine::LookRotation(cube.forward);
      const glm::vec3 axis = glm::cross(glm::vec3(0.f, 1.f, 0.f), ball.velocity);
      // The cross product with up drops the vertical part, leaving the speed along the ground. At
      // speed 2, a step of 0.02 and radius 0.1, the cube turns 2 * 0.02 / 0.1 = 0.4 radians. The
      // threshold avoids dividing by a zero length.
      const float speed = glm::length(axis);
      if (ball.touching != 0 && speed > 1e-5f && ball.radius > 0.f)
        rotation = glm::angleAxis(speed * dt / ball.radius, axis / speed) * rotation;
      cube.forward = rotation * glm::vec3(0.f, 0.f, 1.f);
      cube.transform->SetPositionAndRotation(ball.position, rotation);
    } else
      cube.transform->SetPosition(ball.position);
    // Recorded after the write, or Steer would read this step's own change as a move by hand.
    cube.writtenVersion = cube.transform->version();
    cube.mirror->SetVelocity(ball.velocity);
  }
}

// Landings and arrivals go to the part that was met; a burst the mouth took leaves the live
// list there, and the events of its other cube are dropped.
void BrickBurstDebris::Dispatch() {
  for (const engine::BallWorld::Event& event : _world.events()) {
    // Checked for each event, since a handler called earlier in this loop may have released the
    // burst.
    if (event.ball >= _owners.size() || !_world.ball(event.ball).live) continue;
    const Owner owner = _owners[event.ball];
    if (owner.live == kNotLive) continue;
    const bool sensor = event.kind == engine::BallWorld::EventKind::Entered;
    ShredderController* part = nullptr;
    // A floor and a mouth can carry the same index, so the kind has to match as well.
    for (const Part& p : _parts)
      if (p.sensor == sensor && p.index == event.box) part = p.part;
    if (!part) continue;
    engine::GameObject& cube = _live[owner.live].cubes[static_cast<size_t>(owner.cube)].transform->gameObject();
    if (sensor)
      part->CubeEntered(cube);
    else
      part->CubeTouched(cube);
  }
}

}  // namespace game
