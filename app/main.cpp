// tower-idle: the game in a window where a display exists, headless otherwise.
#include <iostream>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/ModelRunner.h"
#include "app/WebRunner.h"
#include "app/WindowRunner.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::LaunchOptions options;
  if (auto error = app::LaunchOptions::Parse(args, options)) {
    std::cerr << "tower-idle: " << *error << "\n" << app::LaunchOptions::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::LaunchOptions::Usage();
    return 0;
  }
  // The economy model touches no data folder and no window.
  if (options.model || options.report) return app::ModelRunner::Run(options, std::cout);
#ifndef __EMSCRIPTEN__  // a browser page has a folder of its own in memory
  // One game per data folder; the lock lasts as long as this process.
  engine::DataFolder::SetPath(options.dataDir ? std::filesystem::path(*options.dataDir) : std::filesystem::path());
  std::string lockError;
  const auto lock = engine::DataFolderLock::Acquire(engine::DataFolder::Path(), lockError);
  if (!lock) {
    std::cerr << "tower-idle: " << lockError << "\n";
    return 4;
  }
#endif
  // A script is driven line by line from stdin or a file: always headless.
  if (!options.headless && !options.script && engine::Window::DisplayAvailable()) {
    static app::AutoplayBot bot(app::AutoplayBot::ParseOffers(options.autoplayOffers), options.bot);  // outlives main where the page drives the frames
    app::WindowRunner::FrameCallback beforeFrame;
    if (options.autoplay) beforeFrame = [](app::GameSession& session) { bot.BeforeFrame(session); };
#ifdef __EMSCRIPTEN__
    const int code = app::WebRunner::Run(options, beforeFrame);
#else
    const int code = app::WindowRunner::Run(options, beforeFrame);
#endif
    if (code != 3) return code;
    if (options.record) {
      std::cerr << "tower-idle: --record needs a window, and none could be opened\n";
      return 2;
    }
    engine::Log::Warning("No window could be opened; running headless");
    options.headless = true;
  }
  if (options.record) {
    std::cerr << "tower-idle: --record needs a window, and there is no display here\n";
    return 2;
  }
  options.headless = true;
  if (options.screenshot && !options.script) return app::WindowRunner::RunScreenshot(options);
  return app::HeadlessRunner::Run(options);
}
