// Layers point one way: platform libraries -> engine -> game -> content -> app.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
  const char* folder;
  std::vector<std::string> forbidden;  // include prefixes this layer must not use
};

TEST(LayeringTest, NoIncludePointsUpTheLayers) {
  const std::vector<Rule> rules = {
      {"engine", {"game/", "content/", "app/"}},
      {"game", {"content/", "app/", "SDL", "GL", "GLES", "EGL", "btBullet", "bullet/", "BulletCollision",
                "BulletDynamics"}},
      {"content", {"app/", "SDL", "GLES", "btBullet"}},
  };
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  std::vector<std::string> violations;
  for (const Rule& rule : rules) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TI_SOURCE_DIR) / rule.folder)) {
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
  EXPECT_TRUE(violations.empty()) << [&] {
    std::string all;
    for (auto& v : violations) all += v + "\n";
    return all;
  }();
}

}  // namespace
