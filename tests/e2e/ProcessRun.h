#pragma once
// Runs the game binary as a player or a QA script would, capturing its stdout and exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
};

inline ProcessResult RunGame(const std::string& arguments, const std::string& stdinFile = "") {
  std::string command = std::string("'") + TI_BINARY + "' " + arguments + " 2>/dev/null";
  if (!stdinFile.empty()) command += " < '" + stdinFile + "'";
  ProcessResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The automation's answers, one JSON value per line of stdout (a line that is not JSON reads
// as a discarded value, so a test's checks on it fail rather than throw).
inline std::vector<nlohmann::json> AnswerLines(const std::string& out) {
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line, nullptr, false));
  return answers;
}

}  // namespace test
