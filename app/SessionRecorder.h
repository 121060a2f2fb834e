#pragma once
// Writes what a player does in the window as an automation script: every press, move,
// release, wheel turn, pause and resume in the frame it came in, and the frames between them,
// in the 540 x 960 reference coordinates the script commands use. Replayed headless with the
// seed named in its header, the script plays the same frames with the same input, so it
// reaches the same state: a bug report is a seed and a file.
#include <chrono>
#include <fstream>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"

namespace engine {
struct InputEvent;
}

namespace app {

class SessionRecorder {
 public:
  // Creates (or empties) the file and writes the header; null, with the reason in error, when
  // it cannot be written.
  static std::unique_ptr<SessionRecorder> Open(const std::string& path, const LaunchOptions& options,
                                               std::string& error);
  ~SessionRecorder();  // ends the file as Finish does
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // One event of the window's input (screen pixels), before it reaches the game.
  void OnInput(const engine::InputEvent& event);
  // Before a frame plays: a screen of another size is written first.
  void BeforeFrame();
  // After one frame of 1/60 s played.
  void AfterFrame();
  void OnPause(bool paused);
  // Writes what is pending and a last comment; later calls do nothing.
  void Finish(const std::string& why);

  // Frames written, or pending, so far.
  uint64_t frames() const { return _frames; }

  // How often the file reaches the system, so a crash loses at most about this much play.
  static constexpr std::chrono::milliseconds kFlushEvery{500};

 private:
  using Clock = std::chrono::steady_clock;
  SessionRecorder(std::ofstream file, std::string path)
      : _out(std::move(file)), _path(std::move(path)), _lastFlush(Clock::now()) {}

  // A press of the mouse that may turn out to be a tap: down, one frame, up at the same
  // point, one frame. Anything else writes it out as the touch lines it was.
  struct PendingTap {
    glm::vec2 at;
    std::string button;  // the interface button under it, for the reader
    bool framePlayed = false;
    bool released = false;
  };

  void Line(const std::string& text);  // pending frames and any pending tap first
  void WritePendingFrames();
  void AbandonTap();
  void NoteScreen();
  std::string Point(glm::vec2 screenPoint) const;
  void FlushSometimes();

  std::ofstream _out;
  std::string _path;
  uint64_t _frames = 0;
  uint64_t _waiting = 0;  // frames played since the last line
  int _screenWidth = 0, _screenHeight = 0;
  std::optional<PendingTap> _tap;
  Clock::time_point _lastFlush;
  bool _finished = false;
  bool _writeFailed = false;
};

}  // namespace app
