// Layers point one way: platform libraries -> engine -> game -> content -> design -> app, and inside
// game/ the floors point one way too: publisher -> core -> tower -> turrets -> fleet ->
// boosts -> monetisation -> ui (a floor uses its own folder and the floors before it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
  std::string folder;
  std::vector<std::string> forbidden;  // include prefixes this layer must not use
};

const std::vector<std::string> kGameFloors = {"publisher", "core",   "tower",        "turrets",
                                              "fleet",     "boosts", "monetisation", "ui"};

// Each game/ floor may not include any floor above it.
std::vector<Rule> GameFloorRules() {
  std::vector<Rule> rules;
  for (size_t i = 0; i < kGameFloors.size(); ++i) {
    Rule rule{"game/" + kGameFloors[i], {}};
    for (size_t above = i + 1; above < kGameFloors.size(); ++above)
      rule.forbidden.push_back("game/" + kGameFloors[above] + "/");
    rules.push_back(rule);
  }
  return rules;
}

std::vector<std::string> Violations(const std::vector<Rule>& rules) {
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  std::vector<std::string> violations;
  for (const Rule& rule : rules) {
    const fs::path folder = fs::path(TI_SOURCE_DIR) / rule.folder;
    if (!fs::exists(folder)) continue;  // a floor not built yet
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      std::ifstream in(entry.path());
      int lineNo = 0;
      for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        for (const std::string& prefix : rule.forbidden)
          if (m[1].str().rfind(prefix, 0) == 0)
            violations.push_back(entry.path().string() + ":" + std::to_string(lineNo) + " includes " + m[1].str());
      }
    }
  }
  return violations;
}

std::string Lines(const std::vector<std::string>& all) {
  std::string text;
  for (const auto& v : all) text += v + "\n";
  return text;
}

TEST(LayeringTest, NoIncludePointsUpTheLayers) {
  const std::vector<Rule> rules = {
      {"engine", {"game/", "content/", "design/", "app/"}},
      {"game", {"content/", "design/", "app/", "SDL", "GL", "GLES", "EGL", "btBullet", "bullet/", "BulletCollision",
                "BulletDynamics"}},
      {"content", {"app/", "design/", "SDL", "GLES", "btBullet"}},
      {"design", {"app/", "SDL", "GL", "GLES", "EGL", "btBullet", "bullet/"}},
  };
  const std::vector<std::string> violations = Violations(rules);
  EXPECT_TRUE(violations.empty()) << Lines(violations);
}

TEST(LayeringTest, NoIncludePointsUpTheGameFloors) {
  const std::vector<std::string> violations = Violations(GameFloorRules());
  EXPECT_TRUE(violations.empty()) << Lines(violations);
}

}  // namespace

namespace {

// Inside the engine, the platform layer (windows, files, preferences) sits under rendering:
// the renderer may use the window's context, never the other way round.
TEST(LayeringTest, ThePlatformLayerDoesNotIncludeTheRenderer) {
  const std::regex include(R"(^\s*#\s*include\s*[<"](engine/render/[^">]+)[">])");
  std::vector<std::string> violations;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TI_SOURCE_DIR) / "engine" / "platform")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      std::smatch m;
      if (std::regex_search(line, m, include))
        violations.push_back(entry.path().string() + ":" + std::to_string(lineNo) + " includes " + m[1].str());
    }
  }
  EXPECT_TRUE(violations.empty()) << [&] {
    std::string all;
    for (auto& v : violations) all += v + "\n";
    return all;
  }();
}

}  // namespace
