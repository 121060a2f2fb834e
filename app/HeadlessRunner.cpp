/*
 * Runs a session from launch options to exit code: script first, then the timed part, then the
 * quit path and the curve files. A process-wide stop flag, set by signals or RequestStop, links
 * the parts; the session asks it between frames and PlayTimed tests it as well. Bot and curve hang
 * on the session's before-frame hook, so script frames and timed frames are treated alike. The
 * comparison runs reuse these helpers for sessions of their own.
 */
#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/AutomationServer.h"
#include "app/AutoplayBot.h"
#include "app/CompareRunner.h"
#include "app/CurveFiles.h"
#include "app/GameSession.h"
#include "app/StateReport.h"
#include "design/EconomyCurve.h"
#include "engine/platform/Log.h"

namespace app {
namespace {
std::atomic<bool> stopRequested{false};
// The handler does nothing but set the flag, since little else may be done inside a signal
// handler; saving happens later in normal code.
void OnSignal(int) { stopRequested = true; }

// Without SA_RESTART, so a script waiting on stdin wakes at once instead of at the next line.
void HandleStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}
}  // namespace

void HeadlessRunner::RequestStop() { stopRequested = true; }
bool HeadlessRunner::StopRequested() { return stopRequested; }

void HeadlessRunner::HookUp(GameSession& session, AutoplayBot* bot, design::EconomyCurve* curve) {
  if (!bot && !curve) return;
  // The hook keeps plain pointers, so bot and curve must live as long as the session plays frames.
  // The bot goes first, so the reading already counts what it bought before this frame.
  session.SetBeforeFrame([bot, curve](GameSession& s) {
    if (bot) bot->BeforeFrame(s);
    if (curve) Read(*curve, bot);
  });
}

void HeadlessRunner::Read(design::EconomyCurve& curve, const AutoplayBot* bot) {
  curve.Observe(bot ? bot->Purchases() : 0, bot ? bot->BoostsTaken() : 0);
}

double HeadlessRunner::PlayTimed(GameSession& session, const LaunchOptions& options) {
  // A script without --seconds gets no timed part, so the session quits when its commands end.
  const double seconds = options.seconds.value_or(options.script ? 0.0 : 30.0);
  // Adding 0.5 before the cut rounds to the nearest frame: 0.33 s is 19.8 frames and becomes 20.
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  // One frame per call lets a stop or a quit take effect between frames.
  for (int i = 0; i < frames && !stopRequested && !session.quit(); ++i) session.Frames(1);
  return seconds;
}

void HeadlessRunner::PrintSummary(GameSession& session, double seconds, const AutoplayBot* bot) {
  const auto state = StateReport::Build(session);
  std::cout << "Played " << seconds << " s of game time on map " << state["map"] << " ("
            << state["scene"].get<std::string>() << "): money " << state["money"] << ", turrets "
            << state["turrets"].dump() << ", routes " << state["routes"] << ", bricks broken "
            << state["bricksBroken"] << "\n";
  if (bot) std::cout << "Autoplay: " << bot->Report().dump() << "\n";
}

int HeadlessRunner::Run(const LaunchOptions& options) {
  // The flag is global, so a stop left from an earlier run in the same process would end this one
  // at once.
  stopRequested = false;
  HandleStopSignals();
  // Comparison runs leave here, before a session is made; CompareRunner checks the output files
  // itself.
  if (!options.compare.empty()) return CompareRunner::Run(options);
  if (auto error = CurveFiles::Check(options)) {
    engine::Log::Error(*error);
    return 2;
  }
  GameSession session(options);
  session.SetStopCheck(StopRequested);
  int failures = 0;
  // The bot plays every frame, also those a script asks for; the curve reads each of them.
  AutoplayBot bot(AutoplayBot::ParseOffers(options.autoplayOffers), options.bot);
  std::optional<design::EconomyCurve> curve;
  // The curve is named after the bot's policy, or "player" when no bot plays.
  if (CurveFiles::Wanted(options)) curve.emplace(options.autoplay ? design::BotPolicy::Name(options.bot) : "player");
  HookUp(session, options.autoplay ? &bot : nullptr, curve ? &*curve : nullptr);

  if (options.script) {
    AutomationServer server(session);
    if (*options.script == "-") {
      failures = server.Run(std::cin, std::cout);
    } else {
      std::ifstream file(*options.script);
      if (!file) {
        engine::Log::Error("Cannot open script " + *options.script);
        return 2;
      }
      failures = server.Run(file, std::cout);
    }
  }

  const double seconds = PlayTimed(session, options);
  if (curve) Read(*curve, options.autoplay ? &bot : nullptr);
  // A demo run says what it did.
  if (!options.script) PrintSummary(session, seconds, options.autoplay ? &bot : nullptr);
  if (stopRequested) engine::Log::Info("Stop requested; saving and quitting");
  // Quitting comes before the curve files are written, so a failed write cannot cost the saved
  // progress.
  session.Quit();
  if (curve)
    if (auto error = CurveFiles::Write(options, {&*curve})) {
      engine::Log::Error(*error);
      return 2;
    }
  // A file error has already returned 2; failed script commands give 1 however many there were.
  return failures > 0 ? 1 : 0;
}

}  // namespace app
