/*
 * Builds tweens by filling a slot from the TweenManager and returning the handle to it. The makers
 * all pass through Make, which sets the target, end value, duration and owner; Transform makers
 * add the pointer and axis, while To and Value bind callbacks. Nothing is animated here, and the
 * start value is left for TweenTargets::Startup to read, except in Value, which fixes it at once.
 * The target kind, the dims and the bound callbacks must agree, because the later reads and writes
 * choose by kind.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

using Target = TweenSlot::Target;

// NaN fails the >= 0 comparison, so it ends up at 0 with a warning, just like -1 or infinity.
float ValidDuration(float duration) {
  if (duration >= 0.f && !std::isinf(duration)) return duration;
  Log::Warning("Tween: a duration must be a finite value of 0 or more; 0 is used");
  return 0.f;
}

// Allocate ties the handle to the slot that is then filled in. Without an owner the tween is bound
// to no object's lifetime.
TweenSlot& Make(Tween& handle, Target target, int dims, glm::vec4 to, float duration, GameObject* owner) {
  TweenSlot& slot = TweenManager::Get().Allocate(handle);
  slot.target = target;
  slot.dims = dims;
  slot.endValue = to;
  slot.duration = ValidDuration(duration);
  if (owner) TweenManager::Get().SetOwner(slot, *owner);
  return slot;
}

// The Transform's own object becomes the owner. The slot keeps a raw Transform pointer, so it
// depends on the tween ending with that object.
TweenSlot& OnTransform(Tween& handle, Transform& target, Target kind, int dims, glm::vec4 to, float duration,
                       int axis = 0) {
  TweenSlot& slot = Make(handle, kind, dims, to, duration, &target.gameObject());
  slot.transform = &target;
  slot.axis = axis;
  return slot;
}

Tween Simple(Transform& target, Target kind, int dims, glm::vec4 to, float duration, int axis = 0) {
  Tween handle;
  OnTransform(handle, target, kind, dims, to, duration, axis);
  return handle;
}

// rotateMode can be set after the slot is made because it is first read in Startup, when the
// change is worked out.
Tween Turn(Transform& target, Target kind, glm::vec3 eulerTo, float duration, RotateMode mode) {
  Tween handle;
  OnTransform(handle, target, kind, 3, glm::vec4(eulerTo, 0), duration).rotateMode = mode;
  return handle;
}

// Unused components become 0, so they add nothing to the change or to a speed-based distance.
template <class T>
glm::vec4 Widen(T v) {
  if constexpr (std::is_same_v<T, float>) return glm::vec4(v, 0, 0, 0);
  else if constexpr (std::is_same_v<T, glm::vec2>) return glm::vec4(v, 0, 0);
  else if constexpr (std::is_same_v<T, glm::vec3>) return glm::vec4(v, 0);
  else return v;
}

template <class T>
constexpr int Dims() {
  if constexpr (std::is_same_v<T, float>) return 1;
  else if constexpr (std::is_same_v<T, glm::vec2>) return 2;
  else if constexpr (std::is_same_v<T, glm::vec3>) return 3;
  else return 4;
}

// Must pick the same type as Bind: a Vec2 target is read through getVec2 and written through
// setVec2, so a mismatch would find other callbacks.
template <class T>
constexpr Target KindOf() {
  if constexpr (std::is_same_v<T, float>) return Target::Float;
  else if constexpr (std::is_same_v<T, glm::vec2>) return Target::Vec2;
  else if constexpr (std::is_same_v<T, glm::vec3>) return Target::Vec3;
  else return Target::Vec4;
}

// Sets just the getter and setter pair of T. The getter may be null, as Value passes it.
template <class T>
void Bind(TweenSlot& slot, std::function<T()> getter, std::function<void(T)> setter) {
  if constexpr (std::is_same_v<T, float>) {
    slot.getFloat = std::move(getter);
    slot.setFloat = std::move(setter);
  } else if constexpr (std::is_same_v<T, glm::vec2>) {
    slot.getVec2 = std::move(getter);
    slot.setVec2 = std::move(setter);
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    slot.getVec3 = std::move(getter);
    slot.setVec3 = std::move(setter);
  } else {
    slot.getVec4 = std::move(getter);
    slot.setVec4 = std::move(setter);
  }
}

}  // namespace

Tween Tweens::Move(Transform& t, glm::vec3 to, float d) {
  return Simple(t, Target::Position, 3, glm::vec4(to, 0), d);
}
// The end value sits in x for every single-axis tween, and the last argument names the axis: MoveY
// passes 1, so x is written to the position's y.
Tween Tweens::MoveX(Transform& t, float to, float d) {
  return Simple(t, Target::PositionAxis, 1, glm::vec4(to, 0, 0, 0), d, 0);
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
  return Simple(t, Target::PositionAxis, 1, glm::vec4(to, 0, 0, 0), d, 1);
}
Tween Tweens::MoveZ(Transform& t, float to, float d) {
  return Simple(t, Target::PositionAxis, 1, glm::vec4(to, 0, 0, 0), d, 2);
}

Tween Tweens::LocalMove(Transform& t, glm::vec3 to, float d) {
  return Simple(t, Target::LocalPosition, 3, glm::vec4(to, 0), d);
}
Tween Tweens::LocalMoveX(Transform& t, float to, float d) {
  return Simple(t, Target::LocalPositionAxis, 1, glm::vec4(to, 0, 0, 0), d, 0);
}
Tween Tweens::LocalMoveY(Transform& t, float to, float d) {
  return Simple(t, Target::LocalPositionAxis, 1, glm::vec4(to, 0, 0, 0), d, 1);
}
Tween Tweens::LocalMoveZ(Transform& t, float to, float d) {
  return Simple(t, Target::LocalPositionAxis, 1, glm::vec4(to, 0, 0, 0), d, 2);
}

Tween Tweens::Scale(Transform& t, glm::vec3 to, float d) {
  return Simple(t, Target::LocalScale, 3, glm::vec4(to, 0), d);
}
Tween Tweens::Scale(Transform& t, float to, float d) { return Scale(t, glm::vec3(to), d); }

Tween Tweens::Rotate(Transform& t, glm::vec3 eulerTo, float d, RotateMode mode) {
  return Turn(t, Target::Rotation, eulerTo, d, mode);
}

Tween Tweens::LocalRotate(Transform& t, glm::vec3 eulerTo, float d, RotateMode mode) {
  return Turn(t, Target::LocalRotation, eulerTo, d, mode);
}

// A count of 0 or less becomes 1. A jumpPower that is not finite becomes 0, which leaves the
// straight path; a negative one dips below it.
Tween Tweens::Jump(Transform& t, glm::vec3 to, float jumpPower, int jumps, float d) {
  Tween handle;
  TweenSlot* slot = &OnTransform(handle, t, Target::Jump, 3, glm::vec4(to, 0), d);
  if (jumps < 1) {
    Log::Warning("Tween: a jump needs at least one hop; one is used");
    jumps = 1;
  }
  slot->jumpPower = std::isfinite(jumpPower) ? jumpPower : 0.f;
  slot->jumpCount = jumps;
  return handle;
}

// type_identity_t keeps the callbacks out of template deduction, so T comes from the end value and
// lambdas convert to std::function.
template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T to, float duration, GameObject* owner) {
  Tween handle;
  TweenSlot& slot = Make(handle, KindOf<T>(), Dims<T>(), Widen(to), duration, owner);
  Bind<T>(slot, std::move(getter), std::move(setter));
  return handle;
}

// fixedStart makes Startup keep this start value instead of reading one, so the null getter is not
// needed.
template <class T>
Tween Tweens::Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onUpdate,
                    GameObject* owner) {
  Tween handle;
  TweenSlot& slot = Make(handle, KindOf<T>(), Dims<T>(), Widen(to), duration, owner);
  Bind<T>(slot, nullptr, std::move(onUpdate));
  slot.startValue = Widen(from);
  slot.fixedStart = true;
  return handle;
}

// The end value is passed on unclamped; keeping it within a valid opacity is up to the caller or
// the setter.
Tween Tweens::Fade(std::function<float()> getter, std::function<void(float)> setter, float to, float d,
                   GameObject* owner) {
  return To<float>(std::move(getter), std::move(setter), to, d, owner);
}

Tween Tweens::Fill(std::function<float()> getter, std::function<void(float)> setter, float to, float d,
                   GameObject* owner) {
  return To<float>(std::move(getter), std::move(setter), to, d, owner);
}

// Starts with a zero duration and sets linear easing in place of whatever ease the slot holds. The
// returned Sequence wraps the same handle.
Sequence Tweens::NewSequence(GameObject* owner) {
  Tween handle;
  TweenSlot& slot = Make(handle, Target::Sequence, 1, glm::vec4(0.f), 0.f, owner);
  slot.ease = Ease::Linear;
  return Sequence(handle);
}

// The template bodies exist only in this source file, so these instantiations are what other files
// link against. A further T needs a line here as well as branches in Widen, Dims, KindOf and Bind.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float, GameObject*);
template Tween Tweens::To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float,
                                     GameObject*);
template Tween Tweens::To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float,
                                     GameObject*);
template Tween Tweens::To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float,
                                     GameObject*);
template Tween Tweens::Value<float>(float, float, float, std::function<void(float)>, GameObject*);
template Tween Tweens::Value<glm::vec2>(glm::vec2, glm::vec2, float, std::function<void(glm::vec2)>, GameObject*);
template Tween Tweens::Value<glm::vec3>(glm::vec3, glm::vec3, float, std::function<void(glm::vec3)>, GameObject*);
template Tween Tweens::Value<glm::vec4>(glm::vec4, glm::vec4, float, std::function<void(glm::vec4)>, GameObject*);

}  // namespace engine
