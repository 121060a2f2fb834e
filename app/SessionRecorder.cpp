/*
 * Turns input events and played frames into script lines, in the order they happened. OnInput
 * writes an event at once, except a press that may become a tap: that one is held in _tap until
 * AfterFrame or a later event settles it. Frames without a pending tap add up in _waiting and go
 * out as one line before the next command. A frame is thus held either in _waiting or in the tap's
 * flags, not in both, and _waiting is zero while a tap is pending. After Finish the recorder
 * ignores further calls.
 */
#include "app/SessionRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "BuildId.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPointerQuery.h"

namespace app {
namespace {

// The shortest text that reads back as exactly this float (the automation reads numbers
// through double into float).
std::string Number(float value) {
  char text[32];
  // Nine significant digits are enough to restore any finite float, so the last round succeeds if
  // no shorter one did. 0.1f already passes at six digits and prints as "0.1".
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<float>(std::strtod(text, nullptr)) == value) break;
  }
  return text;
}

// The reference coordinate that the session maps back onto exactly this pixel coordinate
// (reference * screen / reference size, as GameSession::ToScreen computes it), when a float
// near the quotient does; the quotient otherwise.
float ReferenceOf(float pixel, int screenSize, int referenceSize) {
  const float screen = static_cast<float>(screenSize), reference = static_cast<float>(referenceSize);
  // Pixel 100 on a screen 1080 wide, with a reference of 540, gives 50, and 50 * 1080 / 540 is 100
  // again, so 50 is returned in the first round.
  const float quotient = pixel * reference / screen;
  float up = quotient, down = quotient;
  // Rounding can make the quotient map back to a neighbouring float. The first round tests the
  // quotient itself, the other seven move one float further up and down each time.
  for (int step = 0; step < 8; ++step) {
    if (up * screen / reference == pixel) return up;
    if (down * screen / reference == pixel) return down;
    up = std::nextafter(up, INFINITY);
    down = std::nextafter(down, -INFINITY);
  }
  return quotient;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The flags a replay needs besides the script: those that change what the game does.
std::string ReplayFlags(const LaunchOptions& options) {
  // Options at their default are left out: seed 7 on desktop with ads available gives just
  // "--headless --seed 7".
  std::string flags = "--headless --seed " + std::to_string(options.seed);
  if (options.platform != "desktop") flags += " --platform " + options.platform;
  if (options.ads != "available") flags += " --ads " + options.ads;
  if (options.remoteConfig) flags += " --remote-config " + *options.remoteConfig;
  return flags;
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::string& path, const LaunchOptions& options,
                                                       std::string& error) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  const std::filesystem::path folder =
      options.dataDir ? std::filesystem::path(*options.dataDir) : engine::DataFolder::Path();
  std::error_code ignored;
  const bool fresh = !std::filesystem::exists(folder / "Global Persist Data", ignored);
  file << "# Tower Idle session, recorded " << Today() << "\n"
       << "# build: " << TI_BUILD_ID << "\n"
       << "# seed: " << options.seed << "\n"
       << "# data: "
       << (fresh ? "a fresh install (replay in an empty data folder)"
                 : "saved progress in " + folder.string() + " (replay on a copy of it as it was at the start)")
       << "\n"
       << "# replay: tower-idle " << ReplayFlags(options) << " --data-dir DIR --script " << path << "\n";
  // Forces the header out of the buffer, so a failed write shows in the stream's state here and
  // not after the session has begun.
  file.flush();
  if (!file) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(file), path));
}

SessionRecorder::~SessionRecorder() { Finish("recording ended"); }

std::string SessionRecorder::Point(glm::vec2 p) const {
  return Number(ReferenceOf(p.x, _screenWidth, engine::Screen::kReferenceWidth)) + " " +
         Number(ReferenceOf(p.y, _screenHeight, engine::Screen::kReferenceHeight));
}

void SessionRecorder::WritePendingFrames() {
  if (_waiting == 0) return;
  _out << "frames " << _waiting << "\n";
  _waiting = 0;
}

void SessionRecorder::Line(const std::string& text) {
  if (_tap) AbandonTap();
  WritePendingFrames();
  _out << text << "\n";
}

// The press was not a tap after all: what it was, line by line.
void SessionRecorder::AbandonTap() {
  const PendingTap tap = *_tap;
  _tap.reset();
  WritePendingFrames();
  const std::string at = Point(tap.at);
  _out << "touch down 0 " << at << (tap.button.empty() ? "" : "  # " + tap.button) << "\n";
  if (tap.framePlayed) _out << "frames 1\n";
  if (tap.released) _out << "touch up 0 " << at << "\n";
}

void SessionRecorder::NoteScreen() {
  // The stored size starts at 0 x 0, so the first call writes the real screen size ahead of the
  // first event or frame. Point divides by this size and needs it set.
  if (engine::Screen::width() == _screenWidth && engine::Screen::height() == _screenHeight) return;
  _screenWidth = engine::Screen::width();
  _screenHeight = engine::Screen::height();
  Line("screen " + std::to_string(_screenWidth) + " " + std::to_string(_screenHeight));
}

void SessionRecorder::OnInput(const engine::InputEvent& event) {
  using Kind = engine::InputEvent::Kind;
  if (_finished) return;
  NoteScreen();
  const glm::vec2 reference(ReferenceOf(event.position.x, _screenWidth, engine::Screen::kReferenceWidth),
                            ReferenceOf(event.position.y, _screenHeight, engine::Screen::kReferenceHeight));
  // Only finger 0 inside the reference area can start a tap; other presses are written directly as
  // touch lines.
  const bool tappable = event.fingerId == 0 && reference.x >= 0 && reference.y >= 0 &&
                        reference.x <= engine::Screen::kReferenceWidth && reference.y <= engine::Screen::kReferenceHeight;
  switch (event.kind) {
    case Kind::Down: {
      if (_tap) AbandonTap();
      if (!tappable) return Line("touch down " + std::to_string(event.fingerId) + " " + Point(event.position));
      PendingTap tap{event.position, "", false, false};
      if (engine::Selectable* button = engine::UiPointerQuery::SelectableAt(event.position))
        tap.button = button->gameObject().name();
      // The frames before the press have to go out now, because AfterFrame writes the tap line
      // without calling WritePendingFrames.
      WritePendingFrames();
      _tap = tap;
      return;
    }
    case Kind::Up:
      // The release must come after the first frame and at exactly the pressed point. A release in
      // the same frame as the press fails this test, and Line then writes the touch down before
      // the touch up.
      if (_tap && event.fingerId == 0 && _tap->framePlayed && !_tap->released && event.position == _tap->at) {
        _tap->released = true;
        return;
      }
      return Line("touch up " + std::to_string(event.fingerId) + " " + Point(event.position));
    case Kind::Move:
      return Line("touch move " + std::to_string(event.fingerId) + " " + Point(event.position));
    case Kind::CancelAll:
      return Line("touch cancel");
    case Kind::Scroll:
      return Line("wheel " + Number(event.scroll));
  }
}

void SessionRecorder::BeforeFrame() {
  if (!_finished) NoteScreen();
}

void SessionRecorder::AfterFrame() {
  if (_finished) return;
  ++_frames;
  if (!_tap) {
    ++_waiting;
  } else if (!_tap->framePlayed) {
    _tap->framePlayed = true;
  } else if (_tap->released) {
    // Down, a frame, up at the same point, a frame: exactly what the tap command plays.
    const PendingTap tap = *_tap;
    _tap.reset();
    _out << "tap " << Point(tap.at) << (tap.button.empty() ? "" : "  # " + tap.button) << "\n";
  } else {
    // The button is still held after a second frame, so this is no tap. AbandonTap writes the
    // press and its first frame, and the current frame starts the new count: a press held for
    // three frames becomes touch down, frames 1, frames 2, touch up.
    AbandonTap();
    ++_waiting;
  }
  FlushSometimes();
}

void SessionRecorder::FlushSometimes() {
  const Clock::time_point now = Clock::now();
  if (now - _lastFlush < kFlushEvery) return;
  // The frames so far go out too, so the file holds the play up to now; a pending tap stays
  // pending (two frames at most).
  if (!_tap) WritePendingFrames();
  _out.flush();
  _lastFlush = now;
  // The flag keeps the error to a single log entry, although this point is reached again at later
  // flushes.
  if (!_out && !_writeFailed) {
    _writeFailed = true;
    engine::Log::Error("Recording " + _path + ": writing failed (disk full?); the file ends before this point");
  }
}

void SessionRecorder::OnPause(bool paused) {
  if (_finished) return;
  Line(paused ? "pause" : "resume");
  // Timed flushes happen only in AfterFrame, so without this the line would stay in the buffer
  // until another frame plays.
  _out.flush();
}

void SessionRecorder::Finish(const std::string& why) {
  // The destructor calls this as well; after an explicit Finish the first reason stays the last
  // line of the file.
  if (_finished) return;
  if (_tap) AbandonTap();
  WritePendingFrames();
  _out << "# " << why << " after " << _frames << " frames\n";
  _out.flush();
  _finished = true;
}

}  // namespace app
