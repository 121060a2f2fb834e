#pragma once
// Loads scenes by build index or name, owns every loaded scene and runs the component
// life cycle. The engine's frame (engine/Engine.cpp) calls the Run* steps in order.
//
// Guarantees: Start/Update/LateUpdate/FixedUpdate visit components in creation order,
// over a snapshot taken at the start of the step, so components added during a step
// wait for the next frame and components destroyed during it stay valid until FlushDestroys.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class Component;
class GameObject;

struct SceneDefinition {
  std::string name;
  std::function<void(Scene&)> build;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  static SceneManager& Get();
  static void SetCurrent(SceneManager* manager);

  void SetBuild(std::vector<SceneDefinition> scenes);
  int sceneCountInBuildSettings() const { return static_cast<int>(_build.size()); }
  // Requests a load for the start of the next frame. Unknown scenes are logged and ignored.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  bool LoadSceneAdditive(std::string_view name);
  bool HasPendingLoad() const { return _pending.has_value(); }
  std::optional<int> PendingBuildIndex() const {
    return _pending ? std::optional<int>(_pending->buildIndex) : std::nullopt;
  }
  // The name of the scene at that build index ("" for none).
  std::string SceneName(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < sceneCountInBuildSettings() ? _build[buildIndex].name : std::string();
  }

  Scene& GetActiveScene();
  Scene& PersistentScene() { return *_persistent; }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return _scenes; }

  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : _all.items())
      if (c && !IsGone(c))
        if (auto* t = dynamic_cast<T*>(c); t && IsInActiveObject(c)) return t;
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (Component* c : _all.items())
      if (c && !IsGone(c))
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || IsInActiveObject(c))) out.push_back(t);
  }

  // Frame steps, in the order the engine calls them.
  void ApplyPendingLoad();
  void RunStart();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  void UnloadAll();

  // While a build scope is open, new components wait; closing it runs Awake/OnEnable
  // for what was built, so a template's components all exist before any of them wakes.
  class BuildScope {
   public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    size_t _start;
  };

  size_t componentCount() const;

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component* component);
  void Unregister(Component* component);
  void ComponentAttached(Component* component);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void Enable(Component* component);
  void WakeNow(Component* component);
  void Disable(Component* component);
  void RequestDestroy(GameObject* object);
  void RequestDestroy(Component* component);
  void DestroyNow(GameObject& object);
  void DestroyRoots(Scene& scene);
  void BuildScene(int buildIndex, bool additive);
  static bool IsGone(const Component* c);
  static bool IsInActiveObject(const Component* c);
  template <class F>
  void ForEachSnapshot(const ComponentList& list, F&& step);
  void Snapshot(std::vector<Component*>& out, GameObject& root);

  std::vector<SceneDefinition> _build;
  std::vector<std::unique_ptr<Scene>> _scenes;  // loaded scenes; [0] is the active one
  std::unique_ptr<Scene> _persistent;
  struct PendingLoad {
    int buildIndex;
    bool additive;
  };
  std::optional<PendingLoad> _pending;

  // Every component in creation order, and the ones each per-frame step calls.
  ComponentList _all{0};
  ComponentList _updaters{1};
  ComponentList _fixedUpdaters{2};
  ComponentList _lateUpdaters{3};
  std::vector<Component*> _startQueue;  // enabled, not started yet
  std::vector<Component*> _startBatch;
  std::vector<Component*> _snapshot;
  std::vector<Component*> _building;  // components waiting for their build scope to close
  int _buildDepth = 0;
  std::vector<Ref<GameObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  // One list per nesting depth of (de)activation walks; a deque, so a nested walk that adds a
  // depth never moves the list an outer walk is still reading.
  std::deque<std::vector<Component*>> _scratch;
  int _scratchDepth = 0;
};

}  // namespace engine
