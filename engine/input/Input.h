#pragma once
// The pointer and touches of this frame. Screen points are pixels with the origin at the
// top-left corner. The mouse is the primary pointer and also the first touch; a touch
// screen's first finger drives the mouse state too, so code may read either.
//
// The platform layer (window events) or the automation feeds InputState between frames;
// game code reads the static Input facade during the frame.
//
// Not guaranteed: the order in which several components read one press. Every reader in a
// frame sees the same press (nothing consumes it), and readers run in the scene's update
// order, which follows creation and changes with scene content. A component that must act
// before or after another on the same press should be told by it (a channel or a call),
// not rely on that order. Interface buttons are the exception: the EventSystem delivers a
// press to one widget only, the topmost (UiPointerQuery).
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One event as it was fed, for a listener that writes the input down.
struct InputEvent {
  enum class Kind { Down, Move, Up, CancelAll, Scroll };
  Kind kind = Kind::Down;
  int fingerId = 0;
  glm::vec2 position{0.f};
  float scroll = 0.f;
};

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  // Called at the start of each frame, before new events: ends released touches,
  // clears this frame's presses and deltas.
  void BeginFrame();
  void PointerDown(int fingerId, glm::vec2 position);
  void PointerMove(int fingerId, glm::vec2 position);
  void PointerUp(int fingerId, glm::vec2 position);
  void CancelAll();
  void Scroll(float delta);

  // Told of every event fed while set, before it takes effect (a session recording).
  std::function<void(const InputEvent&)> listener;

  bool buttonDown() const { return _down; }
  bool buttonHeld() const { return _held; }
  bool buttonUp() const { return _up; }
  glm::vec2 pointerPosition() const { return _pointer; }
  float scroll() const { return _scroll; }
  const std::vector<Touch>& touches() const { return _touches; }

 private:
  std::vector<Touch> _touches;
  glm::vec2 _pointer{0.f};
  int _primaryFinger = -1;
  bool _down = false, _held = false, _up = false;
  float _scroll = 0.f;
};

class Input {
 public:
  static void SetCurrent(InputState* state);
  static InputState& state();

  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static glm::vec2 mousePosition();
  static float mouseScrollDelta();
  static int touchCount();
  static const Touch& GetTouch(int index);

  // "Is the pointer over the interface?" answered by the UI layer through a hook,
  // so input knows nothing of widgets. fingerId -1 means the mouse.
  static bool IsPointerOverUI(int fingerId = -1);
  using OverUiHook = std::function<bool(glm::vec2 screenPoint)>;
  static void SetOverUiHook(OverUiHook hook);
};

// Size of the screen in pixels (the window's drawable, or the 540 x 960 reference headless).
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  static constexpr int kReferenceWidth = 540;
  static constexpr int kReferenceHeight = 960;
};

}  // namespace engine
