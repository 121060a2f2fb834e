#pragma once
// The automation protocol: one command per line in, exactly one JSON line out per command
// ({"ok":true,...} or {"ok":false,"error":"..."}). Logs go to stderr, never to the answers.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

class GameSession;

class AutomationServer {
 public:
  explicit AutomationServer(GameSession& session) : _session(session) {}

  // Answers every command of in until it ends or a quit; returns the number of failed commands.
  int Run(std::istream& in, std::ostream& out);
  // One command line; the answer object.
  nlohmann::ordered_json Execute(const std::string& line);

 private:
  GameSession& _session;
};

}  // namespace app
