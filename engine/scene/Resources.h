#pragma once
// Resource folders: named assets (templates, data records) registered by content code and
// loaded by folder path, in ascending order of name, like the engine's resource folders.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
 public:
  template <class T>
  static void Register(const std::string& folder, const std::string& name, std::shared_ptr<const T> asset) {
    Folders()[folder][name] = Entry{std::type_index(typeid(T)), std::move(asset)};
  }

  // Every asset of type T directly in folder, sorted by name. An unknown folder gives nothing.
  template <class T>
  static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const T>> out;
    auto it = Folders().find(std::string(folder));
    if (it == Folders().end()) return out;
    for (auto& [name, entry] : it->second)
      if (entry.type == std::type_index(typeid(T))) out.push_back(std::static_pointer_cast<const T>(entry.asset));
    return out;
  }

  template <class T>
  static std::shared_ptr<const T> Load(std::string_view folder, std::string_view name) {
    auto it = Folders().find(std::string(folder));
    if (it == Folders().end()) return nullptr;
    auto found = it->second.find(std::string(name));
    if (found == it->second.end() || found->second.type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<const T>(found->second.asset);
  }

  static void Clear() { Folders().clear(); }
  // Assets here live as long as their registration; nothing to unload. Kept for callers
  // that ask the engine to drop unreferenced assets.
  static void UnloadUnusedAssets() {}

 private:
  struct Entry {
    std::type_index type = std::type_index(typeid(void));
    std::shared_ptr<const void> asset;
  };
  static std::map<std::string, std::map<std::string, Entry>>& Folders() {
    static std::map<std::string, std::map<std::string, Entry>> folders;
    return folders;
  }
};

}  // namespace engine
