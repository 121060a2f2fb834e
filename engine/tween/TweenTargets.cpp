/*
 * Turns a slot's start, change and loop progress into values written to a Transform or a setter.
 * Startup has to run first, and once: it fixes the start, the change and the copies of the first
 * start. ApplyAt then writes start + change * eased, Advance moves the start on between
 * incremental loops, and Rewind restores the first one. Rotations branch off to WriteRotation,
 * since they may build on a start quaternion.
 */
#include "engine/tween/TweenTargets.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A missing getter reads as zero. Single-axis targets return their value in x, whichever axis the
// slot names; Transform targets need s.transform set.
glm::vec4 ReadStart(const TweenSlot& s) {
  const Transform* t = s.transform;
  switch (s.target) {
    case TweenSlot::Target::Float: return glm::vec4(s.getFloat ? s.getFloat() : 0.f, 0, 0, 0);
    case TweenSlot::Target::Vec2: return glm::vec4(s.getVec2 ? s.getVec2() : glm::vec2(0.f), 0, 0);
    case TweenSlot::Target::Vec3: return glm::vec4(s.getVec3 ? s.getVec3() : glm::vec3(0.f), 0);
    case TweenSlot::Target::Vec4: return s.getVec4 ? s.getVec4() : glm::vec4(0.f);
    case TweenSlot::Target::Position:
    case TweenSlot::Target::Jump: return glm::vec4(t->position(), 0);
    case TweenSlot::Target::LocalPosition: return glm::vec4(t->localPosition(), 0);
    case TweenSlot::Target::PositionAxis: return glm::vec4(t->position()[s.axis], 0, 0, 0);
    case TweenSlot::Target::LocalPositionAxis: return glm::vec4(t->localPosition()[s.axis], 0, 0, 0);
    case TweenSlot::Target::LocalScale: return glm::vec4(t->localScale(), 0);
    case TweenSlot::Target::Rotation: return glm::vec4(EulerAngles(t->rotation()), 0);
    case TweenSlot::Target::LocalRotation: return glm::vec4(EulerAngles(t->localRotation()), 0);
    case TweenSlot::Target::None:
    case TweenSlot::Target::Sequence: break;
  }
  return glm::vec4(0.f);
}

// Brings an angle difference into -180 to 180: from 350 to 10 it is -340, which becomes 20.
// Exactly 180 or -180 keeps its sign.
float WrapHalfTurn(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

glm::vec4 Masked(glm::vec4 v, int dims) {
  for (int i = dims; i < 4; ++i) v[i] = 0.f;
  return v;
}

bool IsRotation(const TweenSlot& s) {
  return s.target == TweenSlot::Target::Rotation || s.target == TweenSlot::Target::LocalRotation;
}

void Write(TweenSlot& s, const glm::vec4& v) {
  Transform* t = s.transform;
  switch (s.target) {
    case TweenSlot::Target::Float: if (s.setFloat) s.setFloat(v.x); break;
    case TweenSlot::Target::Vec2: if (s.setVec2) s.setVec2(glm::vec2(v)); break;
    case TweenSlot::Target::Vec3: if (s.setVec3) s.setVec3(glm::vec3(v)); break;
    case TweenSlot::Target::Vec4: if (s.setVec4) s.setVec4(v); break;
    case TweenSlot::Target::Position:
    case TweenSlot::Target::Jump: t->SetPosition(glm::vec3(v)); break;
    case TweenSlot::Target::LocalPosition: t->SetLocalPosition(glm::vec3(v)); break;
    // Re-reads the position at each write and replaces one component, so the other axes can be
    // moved by something else meanwhile.
    case TweenSlot::Target::PositionAxis: {
      glm::vec3 p = t->position();
      p[s.axis] = v.x;
      t->SetPosition(p);
      break;
    }
    case TweenSlot::Target::LocalPositionAxis: {
      glm::vec3 p = t->localPosition();
      p[s.axis] = v.x;
      t->SetLocalPosition(p);
      break;
    }
    case TweenSlot::Target::LocalScale: t->SetLocalScale(glm::vec3(v)); break;
    case TweenSlot::Target::Rotation:
    case TweenSlot::Target::LocalRotation: break;  // see WriteRotation
    case TweenSlot::Target::None:
    case TweenSlot::Target::Sequence: break;
  }
}

// LocalAxisAdd multiplies on the right of the start rotation, which turns about the start's own
// axes. The other modes blend Euler angles per axis, so a change of 720 makes two full turns.
void WriteRotation(TweenSlot& s, float eased) {
  glm::quat q;
  if (s.rotateMode == RotateMode::LocalAxisAdd)
    q = glm::normalize(s.startRotation * Euler(glm::vec3(s.change) * eased));
  else
    q = Euler(glm::vec3(s.startValue + s.change * eased));
  if (s.target == TweenSlot::Target::Rotation)
    s.transform->SetRotation(q);
  else
    s.transform->SetLocalRotation(q);
}

}  // namespace

void TweenTargets::Startup(TweenSlot& s) {
  s.started = true;
  if (!s.fixedStart) s.startValue = Masked(ReadStart(s), s.dims);
  if (IsRotation(s)) {
    s.startRotation = s.target == TweenSlot::Target::Rotation ? s.transform->rotation() : s.transform->localRotation();
    // The given angles are the change itself and are not wrapped: a relative 270 turns by 270
    // degrees, even in Fast mode.
    if (s.relative || s.rotateMode == RotateMode::LocalAxisAdd) {
      s.change = s.endValue;
    } else if (s.rotateMode == RotateMode::FastBeyond360) {
      s.change = s.endValue - s.startValue;
    } else {
      for (int i = 0; i < 3; ++i) s.change[i] = WrapHalfTurn(s.endValue[i] - s.startValue[i]);
    }
  } else {
    s.change = s.relative ? s.endValue : s.endValue - s.startValue;
  }
  s.change = Masked(s.change, s.dims);
  s.firstStart = s.startValue;
  s.firstStartRotation = s.startRotation;
  // Until here duration holds a speed: a change of (3, 4, 0) at speed 10 takes 5 / 10 = 0.5
  // seconds. A second call would take those seconds for a speed.
  if (s.speedBased) {
    const float speed = s.duration;
    const float distance = glm::length(s.change);
    s.duration = speed > 0.f ? distance / speed : 0.f;
  }
}

void TweenTargets::ApplyAt(TweenSlot& s, int loopIndex, float u) {
  // Flipping before easing makes odd loops retrace the same curve backwards: u 0.25 is eased as
  // 0.75.
  if (s.loopType == LoopType::Yoyo && loopIndex % 2 == 1) u = 1.f - u;
  const float eased = EaseValue(s.ease, u);
  if (IsRotation(s)) {
    WriteRotation(s, eased);
    return;
  }
  glm::vec4 v = s.startValue + s.change * eased;
  if (s.target == TweenSlot::Target::Jump) {
    // The hops ride on the straight path: each rises to jumpPower and lands again.
    const float hops = u * static_cast<float>(s.jumpCount);
    // Hops follow linear u, not the eased value: with two hops, u 0.25 gives p 0.5 and the full
    // jumpPower, and u 0.5 gives p 0, a landing.
    const float p = u >= 1.f ? 0.f : hops - std::floor(hops);
    v.y += s.jumpPower * 4.f * p * (1.f - p);
  }
  Write(s, v);
}

void TweenTargets::Advance(TweenSlot& s, int loopsPassed) {
  if (s.loopType != LoopType::Incremental || loopsPassed <= 0) return;
  const float n = static_cast<float>(loopsPassed);
  if (IsRotation(s) && s.rotateMode == RotateMode::LocalAxisAdd) {
    // n loops add the step rotation n times: the same axis, n times the angle.
    const glm::quat step = Euler(glm::vec3(s.change));
    const float angle = glm::angle(step);
    if (angle > 1e-7f) s.startRotation = glm::normalize(s.startRotation * glm::angleAxis(angle * n, glm::axis(step)));
    return;
  }
  // change stays as it is: start 0 and change 10 after two passed loops next run from 20 to 30.
  s.startValue += s.change * n;
  // Whole turns change nothing, and dropping them keeps endless spins precise.
  if (IsRotation(s))
    for (int i = 0; i < 3; ++i) s.startValue[i] = std::fmod(s.startValue[i], 360.f);
}

// Before Startup there is no saved start, so nothing is written. The change and duration are kept,
// not worked out again.
void TweenTargets::Rewind(TweenSlot& s) {
  if (!s.started) return;
  s.startValue = s.firstStart;
  s.startRotation = s.firstStartRotation;
  ApplyAt(s, 0, 0.f);
}

}  // namespace engine
