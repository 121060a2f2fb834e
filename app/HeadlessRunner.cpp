#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>

#include "app/AutomationServer.h"
#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "app/StateReport.h"
#include "engine/platform/Log.h"

namespace app {
namespace {
std::atomic<bool> stopRequested{false};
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

int HeadlessRunner::Run(const LaunchOptions& options) {
  stopRequested = false;
  HandleStopSignals();
  GameSession session(options);
  session.SetStopCheck(StopRequested);
  int failures = 0;
  // The bot plays every frame, also those a script asks for.
  AutoplayBot bot(AutoplayBot::ParseOffers(options.autoplayOffers));
  if (options.autoplay) session.SetBeforeFrame([&bot](GameSession& s) { bot.BeforeFrame(s); });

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

  const double seconds = options.seconds.value_or(options.script ? 0.0 : 30.0);
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames && !stopRequested && !session.quit(); ++i) session.Frames(1);

  if (!options.script) {
    // A demo run says what it did.
    const auto state = StateReport::Build(session);
    std::cout << "Played " << seconds << " s of game time on map " << state["map"] << " ("
              << state["scene"].get<std::string>() << "): money " << state["money"] << ", turrets "
              << state["turrets"].dump() << ", routes " << state["routes"] << ", bricks broken "
              << state["bricksBroken"] << "\n";
    if (options.autoplay) std::cout << "Autoplay: " << bot.Report().dump() << "\n";
  }
  if (stopRequested) engine::Log::Info("Stop requested; saving and quitting");
  session.Quit();
  return failures > 0 ? 1 : 0;
}

}  // namespace app
