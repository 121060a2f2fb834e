/*
 * Gives tests a scratch directory tied to an object's lifetime, with small helpers for reading,
 * writing and counting files in it.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    // The process id separates test programs running at once, and the counter separates folders
    // within one.
    _path = std::filesystem::temp_directory_path() /
            ("ti-platform-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A killed run may have left a folder under a reused process id.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    // The error_code overload does not throw on file-system errors, which would end the program
    // from a destructor.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
  }
  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string ReadText(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, so check existence separately where
    // that matters.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // How many entries of the folder have a name starting with prefix.
  int CountStartingWith(const std::string& prefix) const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_path))
      count += entry.path().filename().string().rfind(prefix, 0) == 0;
    return count;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace engine::test
