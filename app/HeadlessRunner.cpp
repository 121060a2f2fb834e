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
}  // namespace

void HeadlessRunner::RequestStop() { stopRequested = true; }

int HeadlessRunner::Run(const LaunchOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  GameSession session(options);
  int failures = 0;
  // The bot plays every frame, also those a script asks for.
  AutoplayBot bot;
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
  session.Quit();
  return failures > 0 ? 1 : 0;
}

}  // namespace app
