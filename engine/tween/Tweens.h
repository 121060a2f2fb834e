#pragma once
// The tween makers. Each starts a tween on the current TweenManager and returns its handle
// for chaining options. A tween belongs to an owner object: the Transform's object, or the
// optional owner of To/Value/Fade/Fill; it dies silently when that object is destroyed, and
// TweenManager::KillTweensOf ends all of an object's tweens. The duration argument reads as
// units (or degrees) per second after SetSpeedBased().
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class GameObject;
class Transform;

class Tweens {
 public:
  // World position.
  static Tween Move(Transform& target, glm::vec3 to, float duration);
  static Tween MoveX(Transform& target, float to, float duration);
  static Tween MoveY(Transform& target, float to, float duration);
  static Tween MoveZ(Transform& target, float to, float duration);
  // Local position.
  static Tween LocalMove(Transform& target, glm::vec3 to, float duration);
  static Tween LocalMoveX(Transform& target, float to, float duration);
  static Tween LocalMoveY(Transform& target, float to, float duration);
  static Tween LocalMoveZ(Transform& target, float to, float duration);
  // Local scale; a float scales all three axes alike.
  static Tween Scale(Transform& target, glm::vec3 to, float duration);
  static Tween Scale(Transform& target, float to, float duration);
  // Rotation to Euler angles in degrees (world or local).
  static Tween Rotate(Transform& target, glm::vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& target, glm::vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
  // World position along a straight path with hops of jumpPower height on the way.
  static Tween Jump(Transform& target, glm::vec3 to, float jumpPower, int jumps, float duration);

  // A value read through getter and written through setter; T is float, vec2, vec3 or vec4 (colours).
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T to, float duration, GameObject* owner = nullptr);
  // A value from a fixed start, handed to onUpdate at every step.
  template <class T>
  static Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onUpdate,
                     GameObject* owner = nullptr);
  // Opacity and image fill are floats that the UI layer reads and writes.
  static Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                    GameObject* owner = nullptr);
  static Tween Fill(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                    GameObject* owner = nullptr);

  static Sequence NewSequence(GameObject* owner = nullptr);
};

extern template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float, GameObject*);
extern template Tween Tweens::To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2,
                                            float, GameObject*);
extern template Tween Tweens::To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3,
                                            float, GameObject*);
extern template Tween Tweens::To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4,
                                            float, GameObject*);
extern template Tween Tweens::Value<float>(float, float, float, std::function<void(float)>, GameObject*);
extern template Tween Tweens::Value<glm::vec2>(glm::vec2, glm::vec2, float, std::function<void(glm::vec2)>,
                                               GameObject*);
extern template Tween Tweens::Value<glm::vec3>(glm::vec3, glm::vec3, float, std::function<void(glm::vec3)>,
                                               GameObject*);
extern template Tween Tweens::Value<glm::vec4>(glm::vec4, glm::vec4, float, std::function<void(glm::vec4)>,
                                               GameObject*);

}  // namespace engine
