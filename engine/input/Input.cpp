/*
 * Turns pointer events into state that holds still while a frame reads it. Events update the touch
 * list and, for one primary finger, the mouse state; the static facade reads both from the current
 * InputState. Presses, releases, deltas and scroll last until BeginFrame clears them, which
 * Engine::Frame calls as its last step. The interface hook and the screen size are shared by all
 * engines.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
// Borrowed, not owned. The facade uses it without a null check, so SetCurrent must come before any
// read.
InputState* current = nullptr;
Input::OverUiHook overUi;
int screenWidth = Screen::kReferenceWidth;
int screenHeight = Screen::kReferenceHeight;
// Returned for an index out of range. It reads as finger 0 in phase Began, so callers need to
// check touchCount first.
const Touch kNoTouch{};
}  // namespace

void InputState::BeginFrame() {
  _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 _touches.end());
  // Runs after the erase, as it overwrites the very phases that mark a touch as finished. The held
  // button, the primary finger and the pointer position carry over.
  for (auto& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.f);
  }
  _down = _up = false;
  _scroll = 0.f;
}

void InputState::PointerDown(int fingerId, glm::vec2 position) {
  if (listener) listener({InputEvent::Kind::Down, fingerId, position});
  auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  if (it != _touches.end()) {
    // A second press for a finger we think is down: treat as a fresh touch.
    it->position = position;
    it->deltaPosition = glm::vec2(0.f);
    it->phase = TouchPhase::Began;
  } else {
    _touches.push_back({fingerId, position, glm::vec2(0.f), TouchPhase::Began});
  }
  // Only the primary finger drives the mouse state. With finger 1 down, a press of finger 2 adds a
  // touch and nothing more; when finger 1 lifts, finger 2 does not take over the button, and the
  // next press becomes primary.
  if (_primaryFinger < 0 || _primaryFinger == fingerId) {
    _primaryFinger = fingerId;
    _pointer = position;
    _down = true;
    _held = true;
  }
}

void InputState::PointerMove(int fingerId, glm::vec2 position) {
  if (listener) listener({InputEvent::Kind::Move, fingerId, position});
  auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  if (it != _touches.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled) {
    // Adds up over the frame: moves from x 10 to 14 to 19 give a delta of 9.
    it->deltaPosition += position - it->position;
    it->position = position;
    // A touch that began this frame stays Began, so its press is not hidden by a move.
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
  }
  // With no primary finger the pointer still follows, as for a mouse moving with no button held.
  if (_primaryFinger == fingerId || _primaryFinger < 0) _pointer = position;
}

void InputState::PointerUp(int fingerId, glm::vec2 position) {
  if (listener) listener({InputEvent::Kind::Up, fingerId, position});
  auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  if (it == _touches.end()) return;  // a release we never saw pressed: ignore it
  it->deltaPosition += position - it->position;
  it->position = position;
  it->phase = TouchPhase::Ended;
  if (_primaryFinger == fingerId) {
    _pointer = position;
    // _down is left alone: a press and release fed in the same frame show both, with _held false,
    // while the touch itself reads only Ended.
    _up = true;
    _held = false;
    _primaryFinger = -1;
  }
}

void InputState::Scroll(float delta) {
  if (listener) listener({InputEvent::Kind::Scroll, 0, glm::vec2(0.f), delta});
  _scroll += delta;
}

void InputState::CancelAll() {
  if (listener) listener({InputEvent::Kind::CancelAll});
  for (auto& t : _touches) t.phase = TouchPhase::Canceled;
  // A held button reports a release, so code waiting for one is not left hanging; without a held
  // button there is none.
  if (_held) _up = true;
  _held = false;
  _primaryFinger = -1;
}

void Input::SetCurrent(InputState* state) { current = state; }
InputState& Input::state() { return *current; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && current->buttonDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && current->buttonHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && current->buttonUp(); }
glm::vec2 Input::mousePosition() { return current->pointerPosition(); }
float Input::mouseScrollDelta() { return current->scroll(); }
int Input::touchCount() { return static_cast<int>(current->touches().size()); }
const Touch& Input::GetTouch(int index) {
  const auto& touches = current->touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) return kNoTouch;
  return touches[index];
}

// Without a hook nothing counts as interface. An unknown finger also gives false, but a finger
// lifted this frame is still found, at its release position.
bool Input::IsPointerOverUI(int fingerId) {
  if (!overUi) return false;
  if (fingerId < 0) return overUi(current->pointerPosition());
  for (const auto& t : current->touches())
    if (t.fingerId == fingerId) return overUi(t.position);
  return false;
}

void Input::SetOverUiHook(OverUiHook hook) { overUi = std::move(hook); }

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::SetSize(int width, int height) {
  // At least 1, so a zero size cannot reach code that divides by it.
  screenWidth = std::max(1, width);
  screenHeight = std::max(1, height);
}

}  // namespace engine
