#pragma once
// Fails chosen file-system calls of the save path while alive: each rule fails the calls
// of one operation on paths ending in a given name, a given number of times (or always),
// with a given errno. Calls and failures are counted per rule.
#include <string>
#include <vector>

#include "engine/platform/FileCalls.h"

namespace test {

class FileFaults {
 public:
  static constexpr int kAlways = -1;
  struct Rule {
    engine::FileCalls::Op op;
    std::string pathEnd;  // "" matches every path
    int error;
    int times = kAlways;
    int skip = 0;  // calls let through before the failures begin
    int failed = 0;
  };

  explicit FileFaults(std::vector<Rule> rules)
      : _rules(std::move(rules)), _hook([this](engine::FileCalls::Op op, const char* path) { return Decide(op, path); }) {}

  const Rule& rule(size_t i) const { return _rules[i]; }
  int Failures() const {
    int total = 0;
    for (const Rule& r : _rules) total += r.failed;
    return total;
  }

 private:
  int Decide(engine::FileCalls::Op op, const std::string& path) {
    for (Rule& r : _rules) {
      if (r.op != op) continue;
      if (path.size() < r.pathEnd.size() || path.compare(path.size() - r.pathEnd.size(), r.pathEnd.size(), r.pathEnd) != 0)
        continue;
      if (r.skip > 0) {
        --r.skip;
        continue;
      }
      if (r.times != kAlways && r.failed >= r.times) continue;
      ++r.failed;
      return r.error;
    }
    return 0;
  }

  std::vector<Rule> _rules;
  engine::ScopedFileHook _hook;
};

}  // namespace test
