/*
 * Gives a test its own directory and small helpers to write a file and read it back as lines.
 */
#pragma once
// A fresh folder under the system temp directory, removed with the object.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace game::test {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running in parallel, and the counter separates
    // folders within one process.
    _path = std::filesystem::temp_directory_path() /
            ("ti_publisher_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so a crashed run may have left a folder of this name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code error;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, error);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(_path / name, std::ios::binary) << text;
  }

  // A file that cannot be opened gives an empty list, the same as an empty file.
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::ifstream in(_path / name);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace game::test
