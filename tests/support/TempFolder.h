/*
 * Creates a uniquely named directory on construction and deletes it on destruction, with helpers
 * between the two that resolve names against that path. The static text helpers take full paths,
 * so they also work outside the folder.
 */
#pragma once
// A fresh folder per test under the system temp directory, removed with the object.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once; the counter separates objects
    // within one process.
    _path = std::filesystem::temp_directory_path() /
            ("tower-idle-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A killed process can leave its folder behind and its id can be reused, so leftovers go
    // first.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code error;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would terminate the run.
    std::filesystem::remove_all(_path, error);
  }
  // A copy would delete the same folder twice, the first time under the surviving object.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  void Write(const std::string& name, const std::string& text) const { WriteText(_path / name, text); }
  std::string Read(const std::string& name) const { return ReadText(_path / name); }
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::ifstream in(_path / name);
    // A final line without a newline still counts; a missing file gives no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // How many entries of the folder have a name starting with prefix.
  int CountStartingWith(const std::string& prefix) const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_path))
      count += entry.path().filename().string().rfind(prefix, 0) == 0;
    return count;
  }

  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing file reads as "", just like an empty one.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path _path;
};

}  // namespace test
