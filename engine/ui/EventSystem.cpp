/*
 * Turns the touches of a frame into PointerDown, PointerDrag and PointerUp calls on selectables.
 * Update gives a touch its slot in _fingers and Press stores the widget hit there; drags and the
 * release then go to that stored widget, wherever the finger is by then. The shared active pointer
 * lets one instance work at a time. Slots not stamped with the current frame are released as
 * cancelled.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPointerQuery.h"

namespace engine {
namespace {
EventSystem* active = nullptr;
}

EventSystem* EventSystem::current() { return active; }

void EventSystem::OnEnable() {
  if (!active) active = this;
}

void EventSystem::OnDisable() {
  if (active == this) active = nullptr;
  for (Finger& f : _fingers) {
    if (Selectable* s = f.pressed.Get()) s->PointerUp({}, false);
    f = Finger{};
  }
}

EventSystem::Finger* EventSystem::Track(int fingerId, bool& fresh) {
  Finger* free = nullptr;
  for (Finger& f : _fingers) {
    // The whole array is searched for the id before a free slot is taken, because the finger's own
    // slot may lie behind a free one: with ids {-1, 3}, finger 3 must get the second.
    if (f.id == fingerId) {
      fresh = false;
      return &f;
    }
    if (f.id < 0 && !free) free = &f;
  }
  fresh = true;
  if (free) free->id = fingerId;
  return free;  // null: more fingers than we follow; the extra one is ignored
}

void EventSystem::Press(Finger& finger, glm::vec2 point) {
  Selectable* target = UiPointerQuery::SelectableAt(point);
  finger.pressed = target && target->IsInteractable() ? target->RefTo(target) : Ref<Selectable>();
  if (Selectable* s = finger.pressed.Get()) s->PointerDown(point);
}

void EventSystem::Release(Finger& finger, glm::vec2 point, bool canceled) {
  if (Selectable* s = finger.pressed.Get()) {
    const bool over = !canceled && UiPointerQuery::SelectableAt(point) == s;
    // Cleared before PointerUp, whose click listeners may disable this component: OnDisable then
    // finds no press here to release a second time.
    finger.pressed.Reset();
    s->PointerUp(point, over);
  }
  finger.pressed.Reset();
}

void EventSystem::Update() {
  if (active != this) {
    // An idle instance takes over here once the active one is disabled, since its own OnEnable has
    // already run.
    if (!active) active = this;
    else return;
  }
  const uint64_t frame = Time::frameCount();
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);  // a copy: click listeners may change the input
    bool fresh = false;
    Finger* finger = Track(touch.fingerId, fresh);
    if (!finger) continue;
    finger->frame = frame;
    switch (touch.phase) {
      case TouchPhase::Began:
        if (!fresh) Release(*finger, touch.position, true);  // pressed again without a release we saw
        Press(*finger, touch.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (Selectable* s = finger->pressed.Get()) s->PointerDrag(touch.position, UiPointerQuery::SelectableAt(touch.position) == s);
        break;
      case TouchPhase::Ended:
        if (fresh) Press(*finger, touch.position);  // down and up within this frame
        Release(*finger, touch.position, false);
        *finger = Finger{};
        break;
      case TouchPhase::Canceled:
        Release(*finger, touch.position, true);
        *finger = Finger{};
        break;
    }
  }
  // Fingers that vanished without an end (the input was reset) press nothing any more.
  for (Finger& f : _fingers)
    if (f.id >= 0 && f.frame != frame) {
      Release(f, {}, true);
      f = Finger{};
    }
}

}  // namespace engine
