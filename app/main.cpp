// tower-idle: the game in a window where a display exists, headless otherwise.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/AutomationServer.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"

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
  return app::HeadlessRunner::Run(options);
}
