#pragma once
// A loaded scene: a name, a build index and the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }
  GameObject& CreateObject(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }

 private:
  friend class GameObject;
  friend class SceneManager;
  std::string _name;
  int _buildIndex;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
