#pragma once
// The state of one tween in the TweenManager's pool. Only the tween layer reads this:
// game code holds Tween handles. A slot is reused after its tween has ended, so nothing
// here is freed per tween (the callbacks keep their storage between uses).
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class GameObject;
class Transform;

struct TweenSlot {
  // What the tween writes to.
  enum class Target : uint8_t {
    None,
    Float, Vec2, Vec3, Vec4,           // getter/setter pairs (To, Fade, Fill) or fixed-start values (Value)
    Position, LocalPosition,           // the whole vector
    PositionAxis, LocalPositionAxis,   // one axis of it
    LocalScale,
    Rotation, LocalRotation,           // Euler degrees, see RotateMode
    Jump,                              // world position with hops
    Sequence,                          // a timeline of other tweens
  };

  // One entry of a sequence's timeline.
  struct SequenceItem {
    float at = 0.f;
    uint32_t child = 0;  // slot index of a nested tween, when callback is empty
    uint32_t childGeneration = 0;
    std::function<void()> callback;
    bool done = false;  // passed (callback fired, or nested tween finished) in this loop
  };

  // Life in the pool.
  uint32_t self = 0;  // own index in the pool
  uint32_t generation = 1;
  uint64_t birth = 0;  // manager update serial at creation; a tween first moves in a later update
  bool alive = false;
  bool pendingFree = false;

  // Target.
  Target target = Target::None;
  int dims = 1;
  int axis = 0;
  Transform* transform = nullptr;
  Ref<GameObject> owner;
  bool hasOwner = false;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<glm::vec2()> getVec2;
  std::function<void(glm::vec2)> setVec2;
  std::function<glm::vec3()> getVec3;
  std::function<void(glm::vec3)> setVec3;
  std::function<glm::vec4()> getVec4;
  std::function<void(glm::vec4)> setVec4;

  // Values. endValue is as given; start and change are fixed when the tween starts.
  glm::vec4 startValue{0.f};
  glm::vec4 endValue{0.f};
  glm::vec4 change{0.f};
  glm::vec4 firstStart{0.f};  // start of the first loop, to rewind inside a sequence
  glm::quat startRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat firstStartRotation{1.f, 0.f, 0.f, 0.f};
  bool fixedStart = false;
  bool relative = false;
  RotateMode rotateMode = RotateMode::Fast;
  float jumpPower = 0.f;
  int jumpCount = 1;

  // Timing.
  Ease ease = kDefaultEase;
  float duration = 0.f;  // seconds of one loop (units per second while speedBased and not started)
  bool speedBased = false;
  float delay = 0.f;
  float delayElapsed = 0.f;
  bool delayDone = false;
  bool started = false;
  bool finished = false;  // nested tweens stay in the pool after their end until the sequence dies
  float position = 0.f;   // seconds into the current loop
  float totalElapsed = 0.f;
  int loops = 1;  // -1: endless
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  float timeScale = 1.f;
  uint64_t id = 0;
  bool hasId = false;

  // Nesting.
  bool inSequence = false;
  uint32_t parent = 0;
  std::vector<SequenceItem> items;
  float lastItemStart = 0.f;  // where Join places its tween
  float sequenceEnd = 0.f;    // where Append places the next entry

  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;

  // Seconds from start to end: delay and every loop (infinite for endless loops).
  float FullDuration() const;
};

}  // namespace engine
