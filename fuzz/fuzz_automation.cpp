// Automation lines as a QA script, or a careless one, sends them: each input is a few
// command lines run against one live headless game. Commands that play frames are held to
// a couple of seconds here so every input stays quick; their bounds have their own tests.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "app/AutomationServer.h"
#include "app/GameSession.h"
#include "engine/platform/Log.h"

namespace {

// Never destroyed: the process ends inside libFuzzer, after the game's static channels.
app::GameSession* session = nullptr;

app::GameSession& Session() {
  if (!session || session->quit()) {
    delete session;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("fuzz-automation-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);  // where relative screenshot names land
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    session = new app::GameSession(options);
    session->Frames(3);
  }
  return *session;
}

// True when a line would play more than two seconds of frames (the last word is the
// seconds, or the frames, of every command that plays).
bool TooLong(const std::string& line) {
  std::istringstream in(line);
  std::string command, word, last;
  in >> command;
  if (command != "advance" && command != "frames" && command != "drag" && command != "pinch") return false;
  while (in >> word) last = word;
  const double value = std::strtod(last.c_str(), nullptr);
  return !(value <= (command == "frames" ? 120 : 2));  // also NaN
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](engine::LogLevel, std::string_view) {}), true);
  (void)quiet;
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  int count = 0;
  for (std::string line; std::getline(lines, line) && count < 8; ++count) {
    // quit ends the game and screenshot renders a frame (slow); both have their own tests.
    if (TooLong(line) || line.find("quit") != std::string::npos || line.find("screenshot") != std::string::npos) continue;
    app::AutomationServer server(Session());
    const auto answer = server.Execute(line);
    if (!answer.is_object() || !answer.contains("ok")) std::abort();  // exactly one answer object per line
  }
  return 0;
}
