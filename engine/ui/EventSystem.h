#pragma once
// Turns this frame's pointers into widget presses, once per frame in Update (a scene holds one;
// a second enabled one stays idle). Each finger (the mouse is finger 0) that goes down over the
// interface presses the selectable the hit test gives; releasing it over that same selectable,
// still interactable, clicks it once. Releasing elsewhere, a cancelled touch or a widget that
// was hidden or disabled meanwhile clicks nothing. A finger pressed and released within one
// frame is a tap at its release point.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Selectable;

class EventSystem : public Component {
 public:
  static EventSystem* current();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static constexpr int kMaxFingers = 10;
  struct Finger {
    int id = -1;  // -1: free
    Ref<Selectable> pressed;
    uint64_t frame = 0;  // last frame the finger was seen
  };

  Finger* Track(int fingerId, bool& fresh);
  void Press(Finger& finger, glm::vec2 point);
  void Release(Finger& finger, glm::vec2 point, bool canceled);

  std::array<Finger, kMaxFingers> _fingers;
};

}  // namespace engine
