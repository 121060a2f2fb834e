#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the life-cycle
// methods in the order written down in engine/Engine.cpp:
//   Awake      once, when the component first becomes active (at creation for an active object)
//   OnEnable   each time it becomes active and enabled; OnDisable when it stops being so
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnDestroy  once, when it is destroyed after having been awoken
// Timed routines started here belong to this component and end with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

using RoutineId = uint32_t;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return _destroyed; }

  template <class T>
  Ref<T> RefTo(T* self) const { return Ref<T>(self, _token); }
  const std::shared_ptr<LifeToken>& LifeTokenHandle() const { return _token; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnCollisionEnter(Collision& collision) {}

  // Timed routines, counted in scaled game time unless `unscaled`.
  // A routine body returns the seconds to wait before it runs again, or a negative value to end.
  // Routines stop when this object is deactivated or destroyed (like coroutines).
  RoutineId StartRoutine(float firstDelay, std::function<float()> body, bool unscaled = false);
  // Calls action after delay seconds (a null action just waits). Never calls it inside this call.
  RoutineId WaitAndAction(float delay, std::function<void()> action);
  // Delayed and repeating calls survive deactivation and end only when this component is destroyed.
  RoutineId Invoke(float delay, std::function<void()> action);
  RoutineId InvokeRepeating(float firstDelay, float period, std::function<void()> action);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();  // also ends the Invoke calls

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class ComponentList;

  GameObject* _gameObject = nullptr;
  std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _onEnabledCalled = false;
  bool _destroyed = false;  // destroy requested (it still runs until the end of the frame)
  // Which per-frame callbacks this type overrides (ComponentCallbacks bits), so the frame
  // visits only the components that do something in it.
  uint8_t _callbacks = 0;
  uint32_t _slots[4] = {0, 0, 0, 0};  // indexes in the scene manager's lists
};

// Bits of Component::_callbacks.
enum ComponentCallbacks : uint8_t {
  kCallsStart = 1,
  kCallsUpdate = 2,
  kCallsFixedUpdate = 4,
  kCallsLateUpdate = 8,
};

// The per-frame callbacks that T overrides, found at compile time from the member types.
template <class T>
constexpr uint8_t CallbacksOf() {
  using Plain = void (Component::*)();
  return (std::is_same_v<decltype(&T::Start), Plain> ? 0 : kCallsStart) |
         (std::is_same_v<decltype(&T::Update), Plain> ? 0 : kCallsUpdate) |
         (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : kCallsFixedUpdate) |
         (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : kCallsLateUpdate);
}

}  // namespace engine
