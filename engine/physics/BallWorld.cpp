#include "engine/physics/BallWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// A ball that touched a box keeps touching it while it stays this close, so one sliding over
// a floor does not report a fresh touch every step it is lifted a hair (a rigid-body world
// keeps its contact points the same way); a new touch needs real contact.
constexpr float kKeepTouching = 0.04f;
constexpr float kStartTouching = 0.001f;

glm::vec3 Closest(const glm::vec3& p, const glm::vec3& min, const glm::vec3& max) { return glm::clamp(p, min, max); }

}  // namespace

uint32_t BallWorld::Add(float radius) {
  uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(_balls.size());
    _balls.emplace_back();
  }
  Ball& b = _balls[index];
  b = Ball{};
  b.radius = radius;
  b.live = true;
  ++_live;
  return index;
}

void BallWorld::Remove(uint32_t ball) {
  if (ball >= _balls.size() || !_balls[ball].live) return;
  _balls[ball].live = false;
  _freeSlots.push_back(ball);
  --_live;
}

void BallWorld::Launch(uint32_t ball, const glm::vec3& position, const glm::vec3& velocity) {
  Ball& b = _balls[ball];
  b.position = position;
  b.velocity = velocity;
  b.touching = 0;
  b.overlapping = 0;
  Wake(b);
}

void BallWorld::Teleport(uint32_t ball, const glm::vec3& position) {
  Ball& b = _balls[ball];
  b.position = position;
  Wake(b);
}

void BallWorld::SetVelocity(uint32_t ball, const glm::vec3& velocity) {
  Ball& b = _balls[ball];
  b.velocity = velocity;
  Wake(b);
}

void BallWorld::Wake(Ball& b) {
  b.asleep = false;
  b.stillSeconds = 0.f;
}

int BallWorld::AddBox(std::vector<Box>& boxes, const glm::vec3& center, const glm::vec3& halfSize) {
  const glm::vec3 half = glm::abs(halfSize);
  auto slot = std::find_if(boxes.begin(), boxes.end(), [](const Box& b) { return !b.used; });
  if (slot == boxes.end()) {
    if (boxes.size() >= static_cast<size_t>(kMaxBoxes)) return -1;
    slot = boxes.insert(boxes.end(), Box{});
  }
  *slot = Box{center - half, center + half, true};
  return static_cast<int>(slot - boxes.begin());
}

void BallWorld::PlaceSolid(int box, const glm::vec3& center, const glm::vec3& halfSize) {
  if (PlaceBox(_solids, box, center, halfSize)) Forget(box, &Ball::touching);
}

void BallWorld::PlaceSensor(int box, const glm::vec3& center, const glm::vec3& halfSize) {
  if (PlaceBox(_sensors, box, center, halfSize)) Forget(box, &Ball::overlapping);
}

// A box that moved is met afresh: every ball wakes and what it touched there is forgotten.
void BallWorld::Forget(int box, uint32_t Ball::*bits) {
  for (Ball& b : _balls) {
    b.*bits &= ~(1u << box);
    Wake(b);
  }
}

bool BallWorld::PlaceBox(std::vector<Box>& boxes, int box, const glm::vec3& center, const glm::vec3& halfSize) {
  if (box < 0 || static_cast<size_t>(box) >= boxes.size() || !boxes[static_cast<size_t>(box)].used) return false;
  const glm::vec3 half = glm::abs(halfSize);
  Box& b = boxes[static_cast<size_t>(box)];
  const Box placed{center - half, center + half, true};
  if (placed.min == b.min && placed.max == b.max) return false;
  b = placed;
  return true;
}

void BallWorld::RemoveSolid(int box) {
  if (RemoveBox(_solids, box)) Forget(box, &Ball::touching);
}

void BallWorld::RemoveSensor(int box) {
  if (RemoveBox(_sensors, box)) Forget(box, &Ball::overlapping);
}

bool BallWorld::RemoveBox(std::vector<Box>& boxes, int box) {
  if (box < 0 || static_cast<size_t>(box) >= boxes.size() || !boxes[static_cast<size_t>(box)].used) return false;
  boxes[static_cast<size_t>(box)].used = false;
  return true;
}

void BallWorld::Step(float dt) {
  _events.clear();
  if (dt <= 0.f) return;
  // The same damping a Rigidbody's drag gives over one step.
  const float keep = _settings.drag > 0.f ? std::exp(-_settings.drag * dt) : 1.f;
  const glm::vec3 fall = _settings.gravity * dt;
  const float sleepSpeed2 = _settings.sleepSpeed * _settings.sleepSpeed;
  for (uint32_t i = 0; i < _balls.size(); ++i) {
    Ball& b = _balls[i];
    if (!b.live || b.asleep) continue;
    // Sensors see where the ball starts the step, as a rigid-body world's triggers do.
    Sense(i, b);
    b.velocity = (b.velocity + fall) * keep;
    b.position += b.velocity * dt;
    Collide(i, b);
    if (b.touching != 0 && glm::dot(b.velocity, b.velocity) < sleepSpeed2) {
      b.stillSeconds += dt;
      if (b.stillSeconds >= _settings.sleepSeconds) {
        b.asleep = true;
        b.velocity = glm::vec3(0.f);
      }
    } else {
      b.stillSeconds = 0.f;
    }
  }
}

// Pushes the ball out of every solid box it sank into along the shortest way, takes the
// velocity into the box off (with the bounce) and slows the sliding by friction.
void BallWorld::Collide(uint32_t index, Ball& b) {
  uint32_t touching = 0;
  for (size_t s = 0; s < _solids.size(); ++s) {
    const Box& box = _solids[s];
    if (!box.used) continue;
    const glm::vec3 closest = Closest(b.position, box.min, box.max);
    const glm::vec3 away = b.position - closest;
    const float dist2 = glm::dot(away, away);
    const uint32_t bit = 1u << s;
    const float reach = b.radius + ((b.touching & bit) ? kKeepTouching : kStartTouching);
    if (dist2 >= reach * reach) continue;
    glm::vec3 normal;
    float depth;
    if (dist2 > 1e-12f) {
      const float dist = std::sqrt(dist2);
      normal = away / dist;
      depth = b.radius - dist;
    } else {
      // The centre is inside: out through the nearest face.
      const glm::vec3 toMax = box.max - b.position, toMin = b.position - box.min;
      float best = toMax.x;
      normal = glm::vec3(1.f, 0.f, 0.f);
      for (int k = 0; k < 3; ++k)
        for (float side : {1.f, -1.f}) {
          const float gap = side > 0.f ? toMax[k] : toMin[k];
          if (gap >= best) continue;
          best = gap;
          normal = glm::vec3(0.f);
          normal[k] = side;
        }
      depth = best + b.radius;
    }
    if (depth > 0.f) b.position += normal * depth;
    const float into = glm::dot(b.velocity, normal);
    if (into < 0.f) {
      glm::vec3 slide = b.velocity - into * normal;
      const float slideSpeed = glm::length(slide);
      const float slowed = std::max(0.f, slideSpeed - _settings.friction * -into);
      slide = slideSpeed > 1e-9f ? slide * (slowed / slideSpeed) : glm::vec3(0.f);
      b.velocity = slide - _settings.bounce * into * normal;
    }
    touching |= bit;
    if (!(b.touching & bit)) _events.push_back({index, static_cast<uint16_t>(s), EventKind::Touched});
  }
  b.touching = touching;
}

void BallWorld::Sense(uint32_t index, Ball& b) {
  uint32_t overlapping = 0;
  for (size_t s = 0; s < _sensors.size(); ++s) {
    const Box& box = _sensors[s];
    if (!box.used) continue;
    const glm::vec3 away = b.position - Closest(b.position, box.min, box.max);
    if (glm::dot(away, away) >= b.radius * b.radius) continue;
    const uint32_t bit = 1u << s;
    overlapping |= bit;
    if (!(b.overlapping & bit)) _events.push_back({index, static_cast<uint16_t>(s), EventKind::Entered});
  }
  b.overlapping = overlapping;
}

}  // namespace engine
