#pragma once
// Turns SDL's pointer events into this frame's input (engine::InputState): the mouse is
// finger 0, each touch finger gets a small id from 1 that it keeps while down, the wheel is
// Scroll. SDL's mouse events made up from touches are ignored (the touches already count).
// Positions become drawable pixels with the origin at the top-left corner.
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class InputState;

class SdlInputBridge {
 public:
  // windowSize: SDL's window size in points; drawableSize: in pixels (larger on high-DPI screens).
  void SetSizes(glm::vec2 windowSize, glm::vec2 drawableSize);
  // Feeds one event; true when it was pointer input.
  bool Handle(const SDL_Event& event, InputState& input);
  // Ends every press (focus lost, window hidden): the game sees releases, never stuck fingers.
  void CancelAll(InputState& input);

 private:
  glm::vec2 MousePixels(int x, int y) const;
  glm::vec2 TouchPixels(float x, float y) const;
  int FingerFor(int64_t sdlFinger, bool create);
  void ForgetFinger(int64_t sdlFinger);

  glm::vec2 _pixelsPerPoint{1.f};
  glm::vec2 _drawable{540.f, 960.f};
  bool _mouseDown = false;
  struct Finger {
    int64_t sdlId;
    int id;
  };
  std::vector<Finger> _fingers;
};

}  // namespace engine
