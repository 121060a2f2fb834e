/*
 * Turns launch options into a running engine and feeds it frames and finger gestures. Gestures go
 * through Frames between pointer events, so the before-frame hook, pause, quit and the stop check
 * apply to them as well. Gesture points come in reference coordinates and are scaled to the real
 * screen before they reach the input. Pausing and quitting set flags that make later calls to
 * Frames do nothing.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <cmath>

#include "content/GameBuild.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace app {
namespace {
AppSettings SettingsOf(const LaunchOptions& options) {
  AppSettings settings;
  if (options.dataDir) settings.dataFolder = *options.dataDir;
  // A word that does not parse leaves the field at its AppSettings default and is logged, so a
  // session still starts.
  if (auto platform = engine::PlatformProfile::Parse(options.platform))
    settings.platform = *platform;
  else
    engine::Log::Warning("Unknown platform '" + options.platform + "'; playing as desktop.");
  if (options.remoteConfig) settings.remoteConfig = *options.remoteConfig;
  if (auto ads = game::ParseAdMode(options.ads))
    settings.ads = *ads;
  else
    engine::Log::Warning("Unknown ad mode '" + options.ads + "'; videos are available.");
  return settings;
}
}  // namespace

// The context first: everything the scenes read at creation comes from its services.
GameSession::GameSession(const LaunchOptions& options) : _options(options), _context(SettingsOf(options)) {
  // Attached before the engine exists, so the statistics are already in place when scene 0 loads.
  _stats.Attach();
  _engine = std::make_unique<engine::Engine>(engine::EngineOptions{options.seed, options.headless});
  _engine->scenes().SetBuild(content::GameBuild());
  _engine->scenes().LoadScene(0);
}

GameSession::~GameSession() {
  // Reset by hand because _stats is declared after _engine and would otherwise be destroyed first;
  // this way the engine goes while the statistics are still attached.
  _engine.reset();
  _stats.Detach();
}

void GameSession::Frames(int n) {
  if (_paused || _quit) return;
  // With nothing to ask between frames, the whole batch goes to the engine in one call.
  if (!_beforeFrame && !_stopCheck) return _engine->Frames(n);
  // The conditions are tested again before each frame, since the hook itself may pause or quit the
  // session.
  for (int i = 0; i < n && !_paused && !_quit && !stopping(); ++i) {
    if (_beforeFrame) _beforeFrame(*this);
    _engine->Frames(1);
  }
}

void GameSession::Advance(double seconds) {
  // Rounds to the nearest whole frame: at 1/60 s, 0.5 s gives 30 frames and 0.005 s gives none.
  Frames(static_cast<int>(std::llround(seconds / engine::Engine::kHeadlessFrame)));
}

glm::vec2 GameSession::ToScreen(glm::vec2 p) const {
  return {p.x * engine::Screen::width() / static_cast<float>(engine::Screen::kReferenceWidth),
          p.y * engine::Screen::height() / static_cast<float>(engine::Screen::kReferenceHeight)};
}

void GameSession::Tap(glm::vec2 referencePoint) { TapScreen(ToScreen(referencePoint)); }

void GameSession::TapScreen(glm::vec2 p) {
  _engine->input().PointerDown(0, p);
  Frames(1);
  _engine->input().PointerUp(0, p);
  Frames(1);
}

namespace {
int GestureFrames(double seconds) {
  // At least one frame, because Drag and Pinch divide by this count; a gesture of 0 s moves in one
  // step.
  return std::max(1, static_cast<int>(std::llround(seconds / engine::Engine::kHeadlessFrame)));
}
}  // namespace

void GameSession::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
  engine::InputState& input = _engine->input();
  const glm::vec2 a = ToScreen(from), b = ToScreen(to);
  input.PointerDown(0, a);
  Frames(1);
  const int steps = GestureFrames(seconds);
  // Counting from 1 makes the last move land exactly on the end point, where the finger is then
  // lifted.
  for (int i = 1; i <= steps; ++i) {
    input.PointerMove(0, a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    Frames(1);
  }
  input.PointerUp(0, b);
  Frames(1);
}

bool GameSession::Pinch(float spread, double seconds) {
  // Fingers start 200 reference pixels apart, or far enough apart to close by -spread.
  constexpr float kStartGap = 200.f, kMargin = 10.f;
  // A spread of -100 starts at 300 and ends at 200, so the gap never falls below 200.
  const float startGap = spread >= 0 ? kStartGap : kStartGap - spread;
  const float endGap = startGap + spread;
  const glm::vec2 centre(engine::Screen::kReferenceWidth / 2.f, engine::Screen::kReferenceHeight / 2.f);
  // On the 540-wide reference screen half a gap may reach 270 - 10 = 260, so spreads from -320 to
  // 320 pass. The finite test comes first because comparisons with NaN are false and would let it
  // through.
  if (!std::isfinite(spread) || std::max(startGap, endGap) / 2.f > centre.x - kMargin) return false;

  engine::InputState& input = _engine->input();
  auto fingerAt = [&](int finger, float gap) {
    return ToScreen(centre + glm::vec2(finger == 0 ? -gap / 2.f : gap / 2.f, 0.f));
  };
  input.PointerDown(0, fingerAt(0, startGap));
  input.PointerDown(1, fingerAt(1, startGap));
  Frames(1);
  const int steps = GestureFrames(seconds);
  for (int i = 1; i <= steps; ++i) {
    const float gap = startGap + spread * (static_cast<float>(i) / static_cast<float>(steps));
    input.PointerMove(0, fingerAt(0, gap));
    input.PointerMove(1, fingerAt(1, gap));
    Frames(1);
  }
  input.PointerUp(0, fingerAt(0, endGap));
  input.PointerUp(1, fingerAt(1, endGap));
  Frames(1);
  return true;
}

void GameSession::Pause() {
  if (_paused || _quit) return;
  _engine->Pause(true);
  _paused = true;
}

void GameSession::Resume() {
  if (!_paused || _quit) return;
  _paused = false;
  _engine->Pause(false);
}

void GameSession::Quit() {
  // A second call does nothing, so the engine's quit path runs once; a paused session can still
  // quit.
  if (_quit) return;
  _engine->Quit();
  _quit = true;
}

}  // namespace app
