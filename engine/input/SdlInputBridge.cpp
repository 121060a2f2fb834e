/*
 * Translates SDL mouse and touch events into InputState calls in drawable pixels. The mouse is
 * finger 0 and SDL's touch ids are mapped to small ids from 1 up, so the two never collide.
 * SetSizes supplies the scale both conversions use. Handle returns whether the event was taken as
 * pointer input.
 */
#include "engine/input/SdlInputBridge.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <glm/common.hpp>

#include "engine/input/Input.h"

namespace engine {

// SDL gives mouse positions in window points. A 540 x 960 window with a 1080 x 1920 drawable has 2
// pixels per point, so a click at (100, 50) becomes (200, 100). The lower bound of 1 avoids a
// division by zero.
void SdlInputBridge::SetSizes(glm::vec2 windowSize, glm::vec2 drawableSize) {
  _drawable = glm::max(drawableSize, glm::vec2(1.f));
  _pixelsPerPoint = _drawable / glm::max(windowSize, glm::vec2(1.f));
}

glm::vec2 SdlInputBridge::MousePixels(int x, int y) const { return glm::vec2(float(x), float(y)) * _pixelsPerPoint; }

glm::vec2 SdlInputBridge::TouchPixels(float x, float y) const {
  // SDL gives touch positions as fractions of the window, so they scale by the drawable alone: 0.5
  // of 1080 is 540.
  return glm::clamp(glm::vec2(x, y), glm::vec2(0.f), glm::vec2(1.f)) * _drawable;
}

int SdlInputBridge::FingerFor(int64_t sdlFinger, bool create) {
  for (const Finger& f : _fingers)
    if (f.sdlId == sdlFinger) return f.id;
  if (!create) return -1;
  // With 1 and 2 down and 1 lifted, the next finger gets 1 again.
  int id = 1;  // the lowest id not in use, so ids stay small
  while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
  _fingers.push_back({sdlFinger, id});
  return id;
}

void SdlInputBridge::ForgetFinger(int64_t sdlFinger) {
  _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.sdlId == sdlFinger; }),
                 _fingers.end());
}

bool SdlInputBridge::Handle(const SDL_Event& event, InputState& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; taking them would count one tap
      // twice, as finger 0 and as a finger.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      _mouseDown = true;
      input.PointerDown(0, MousePixels(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      // Also the case after CancelAll, which has already ended the press.
      if (!_mouseDown) return true;  // a release whose press went elsewhere
      _mouseDown = false;
      input.PointerUp(0, MousePixels(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.PointerMove(0, MousePixels(event.motion.x, event.motion.y));
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // A flipped wheel reports reversed values; this turns them back.
      const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      input.Scroll(float(event.wheel.y) * direction);
      return true;
    }
    case SDL_FINGERDOWN: {
      const int id = FingerFor(event.tfinger.fingerId, true);
      input.PointerDown(id, TouchPixels(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerFor(event.tfinger.fingerId, false);
      // Fingers forgotten by CancelAll are ignored until they press again.
      if (id >= 0) input.PointerMove(id, TouchPixels(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      const int id = FingerFor(event.tfinger.fingerId, false);
      if (id >= 0) input.PointerUp(id, TouchPixels(event.tfinger.x, event.tfinger.y));
      // After PointerUp, which needs the id. The id may be reused in the same frame; PointerDown
      // then restarts the ended touch.
      ForgetFinger(event.tfinger.fingerId);
      return true;
    }
    default:
      return false;
  }
}

// Clears both sides together, so a late release of a cancelled press finds no match here and is
// dropped.
void SdlInputBridge::CancelAll(InputState& input) {
  _mouseDown = false;
  _fingers.clear();
  input.CancelAll();
}

}  // namespace engine
