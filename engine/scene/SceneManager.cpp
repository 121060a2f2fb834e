/*
 * Drives components from registration to destruction and swaps scenes between frames. A new
 * component enters the per-step lists, wakes at once or when the outermost build scope closes, and
 * then waits in _startQueue until RunStart marks it started, which the update steps require.
 * Destroy and load requests are only recorded; FlushDestroys and ApplyPendingLoad carry them out.
 * Callbacks may re-enter nearly everything here, so state flags are set before the callback runs
 * and walks use copies of the lists.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {
namespace {
SceneManager* current = nullptr;
}

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  _snapshot.reserve(1024);
  _startQueue.reserve(256);
  _startBatch.reserve(256);
}

// Dying objects unregister through Get(), so the current manager must still be set while this
// runs.
SceneManager::~SceneManager() { UnloadAll(); }

SceneManager& SceneManager::Get() { return *current; }
void SceneManager::SetCurrent(SceneManager* manager) { current = manager; }

void SceneManager::SetBuild(std::vector<SceneDefinition> scenes) { _build = std::move(scenes); }

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  // There is one pending slot, so a later request replaces an earlier one that has not been
  // applied.
  _pending = PendingLoad{buildIndex, false};
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  for (size_t i = 0; i < _build.size(); ++i)
    if (_build[i].name == name) return LoadScene(static_cast<int>(i));
  Log::Error("Scene '" + std::string(name) + "' is not in the build");
  return false;
}

bool SceneManager::LoadSceneAdditive(std::string_view name) {
  for (size_t i = 0; i < _build.size(); ++i)
    if (_build[i].name == name) {
      _pending = PendingLoad{static_cast<int>(i), true};
      return true;
    }
  Log::Error("Scene '" + std::string(name) + "' is not in the build");
  return false;
}

Scene& SceneManager::GetActiveScene() {
  // With no scene loaded, new root objects land in the persistent scene.
  if (_scenes.empty()) return *_persistent;
  return *_scenes.front();
}

size_t SceneManager::componentCount() const { return _all.liveCount(); }

// Defined here because the header's Find templates see Component only as a forward declaration.
bool SceneManager::IsGone(const Component* c) { return c->_destroyed; }

bool SceneManager::IsInActiveObject(const Component* c) { return c->_gameObject->activeInHierarchy(); }

// --- registry -------------------------------------------------------------------------

void SceneManager::Register(Component* component) {
  // The callback bits must be set before this call; AddComponent fills them in before Attach.
  _all.Add(component);
  if (component->_callbacks & kCallsUpdate) _updaters.Add(component);
  if (component->_callbacks & kCallsFixedUpdate) _fixedUpdaters.Add(component);
  if (component->_callbacks & kCallsLateUpdate) _lateUpdaters.Add(component);
}

void SceneManager::Unregister(Component* component) {
  _all.Remove(component);
  _updaters.Remove(component);
  _fixedUpdaters.Remove(component);
  _lateUpdaters.Remove(component);
  // Entries are nulled, not erased, because RunStart may be walking the batch by index when this
  // happens.
  for (Component*& queued : _startQueue)
    if (queued == component) queued = nullptr;
  for (Component*& queued : _startBatch)
    if (queued == component) queued = nullptr;
}

// --- activation ----------------------------------------------------------------------

// Depth-first, parents before children, components in attach order.
void SceneManager::Snapshot(std::vector<Component*>& out, GameObject& root) {
  out.clear();
  struct Walker {
    static void Walk(GameObject& o, std::vector<Component*>& out) {
      for (auto& c : o.components()) out.push_back(c.get());
      for (auto& child : o.children()) Walk(*child, out);
    }
  };
  Walker::Walk(root, out);
}

void SceneManager::ComponentAttached(Component* component) {
  if (_buildDepth > 0) {
    _building.push_back(component);
    return;
  }
  if (!component->_gameObject->activeInHierarchy()) return;
  Enable(component);
}

// Wakes and enables one component if its object is active; inside a build scope it waits.
void SceneManager::Enable(Component* c) {
  if (_buildDepth > 0) {
    if (!c->_destroyed) _building.push_back(c);
    return;
  }
  WakeNow(c);
}

// Awake once, then OnEnable if it is enabled on an active object; safe to call repeatedly.
void SceneManager::WakeNow(Component* c) {
  if (c->_destroyed || !c->_gameObject->activeInHierarchy()) return;
  if (!c->_awoken) {
    // Set before the call, so an Awake that toggles its own object cannot run a second time.
    c->_awoken = true;
    c->Awake();
  }
  // Checked again because Awake may have disabled, deactivated or destroyed the component.
  if (c->_enabled && !c->_onEnabledCalled && !c->_destroyed && c->_gameObject->activeInHierarchy()) {
    c->_onEnabledCalled = true;
    // Switching off and on before the first Start can queue a component twice; RunStart skips the
    // second entry through _started.
    if (!c->_started) _startQueue.push_back(c);
    c->OnEnable();
  }
}

void SceneManager::Disable(Component* c) {
  // OnDisable runs only as the partner of an earlier OnEnable, so repeated calls do nothing.
  if (!c->_onEnabledCalled) return;
  c->_onEnabledCalled = false;
  RoutineScheduler::Get().StopOwner(c, true);
  c->OnDisable();
}

void SceneManager::Activate(GameObject& object) {
  // A callback in this walk may call SetActive and come back here, so each nesting depth fills its
  // own list.
  if (_scratchDepth >= static_cast<int>(_scratch.size())) _scratch.emplace_back().reserve(64);
  std::vector<Component*>& list = _scratch[_scratchDepth++];
  Snapshot(list, object);
  for (size_t i = 0; i < list.size(); ++i) Enable(list[i]);
  --_scratchDepth;
}

void SceneManager::Deactivate(GameObject& object) {
  if (_scratchDepth >= static_cast<int>(_scratch.size())) _scratch.emplace_back().reserve(64);
  std::vector<Component*>& list = _scratch[_scratchDepth++];
  Snapshot(list, object);
  // An earlier OnDisable may have switched the object back on, so a component that is active again
  // is left enabled unless it is destroyed.
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]->isActiveAndEnabled() || list[i]->_destroyed) Disable(list[i]);
  --_scratchDepth;
}

// Remembers where this scope's components begin in the shared _building list.
SceneManager::BuildScope::BuildScope() : _start(current->_building.size()) { ++current->_buildDepth; }

SceneManager::BuildScope::~BuildScope() {
  SceneManager& m = *current;
  // A scope opened inside another (a template instantiated while a scene is built) leaves its
  // components to the outer one, which wakes everything once the whole build is done.
  if (--m._buildDepth > 0) return;
  // Components created while waking others join the queue and wake in turn.
  for (size_t i = _start; i < m._building.size(); ++i) m.WakeNow(m._building[i]);
  // Drops only this scope's entries. If the first of 3 built components instantiates a template
  // with 2 more from its Awake, that inner scope starts at 3, wakes entries 3 and 4, and cuts back
  // to 3 so the outer loop goes on at 1.
  m._building.resize(_start);
}

// --- frame steps ---------------------------------------------------------------------

template <class F>
void SceneManager::ForEachSnapshot(const ComponentList& list, F&& step) {
  // All steps share this one buffer, so a step must not be started from inside another. Activity
  // is tested just before each call, so a component switched off earlier in the step is skipped.
  _snapshot.assign(list.items().begin(), list.items().end());
  for (Component* c : _snapshot)
    if (c && c->isActiveAndEnabled()) step(c);
}

void SceneManager::RunStart() {
  // Components enabled during a Start wait for the next frame's step.
  _startBatch.swap(_startQueue);
  _startQueue.clear();
  for (size_t i = 0; i < _startBatch.size(); ++i) {
    Component* c = _startBatch[i];
    if (!c || c->_started || !c->isActiveAndEnabled()) continue;  // a disabled one re-queues on enable
    // Set even for a type without its own Start, because the update steps pass over a component
    // until it is set.
    c->_started = true;
    if (c->_callbacks & kCallsStart) c->Start();
  }
  _startBatch.clear();
}

void SceneManager::RunFixedUpdate() {
  ForEachSnapshot(_fixedUpdaters, [](Component* c) {
    if (c->_started) c->FixedUpdate();
  });
}

void SceneManager::RunUpdate() {
  ForEachSnapshot(_updaters, [](Component* c) {
    if (c->_started) c->Update();
  });
}

void SceneManager::RunLateUpdate() {
  ForEachSnapshot(_lateUpdaters, [](Component* c) {
    if (c->_started) c->LateUpdate();
  });
}

void SceneManager::BroadcastPause(bool paused) {
  // Walks the full list without looking at _started, so a component still waiting for Start is
  // told as well.
  ForEachSnapshot(_all, [paused](Component* c) { c->OnApplicationPause(paused); });
}

void SceneManager::BroadcastQuit() {
  ForEachSnapshot(_all, [](Component* c) { c->OnApplicationQuit(); });
}

// --- destruction ---------------------------------------------------------------------

void SceneManager::RequestDestroy(GameObject* object) {
  if (object->_destroyed) return;
  // Only this object is marked now; DestroyNow marks the components of the subtree.
  object->_destroyed = true;
  _destroyObjects.push_back(object->ref());
}

void SceneManager::RequestDestroy(Component* component) {
  if (component->_destroyed) return;
  _destroyComponents.push_back(component->RefTo(component));
  component->_destroyed = true;
}

void SceneManager::DestroyNow(GameObject& object) {
  object._destroyed = true;
  if (_scratchDepth >= static_cast<int>(_scratch.size())) _scratch.emplace_back().reserve(64);
  std::vector<Component*>& list = _scratch[_scratchDepth++];
  Snapshot(list, object);
  // The whole subtree is marked before any callback, so WakeNow refuses a component that an
  // OnDisable or OnDestroy tries to switch back on.
  for (Component* c : list) c->_destroyed = true;
  for (Component* c : list) Disable(c);
  for (Component* c : list)
    if (c->_awoken) c->OnDestroy();
  --_scratchDepth;
  // Now drop it from its parent or scene; the destructors free the subtree.
  auto& siblings = object.SiblingList();
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
  if (it != siblings.end()) {
    // Taken out of the list before it is freed, so the destructors run with the sibling list
    // already consistent.
    auto owned = std::move(*it);
    siblings.erase(it);
  }
}

void SceneManager::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
    // Swapped into a local list, because the callbacks below can add requests to the member while
    // this one is walked.
    std::vector<Ref<Component>> components;
    components.swap(_destroyComponents);
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      Disable(c);
      if (c->_awoken) c->OnDestroy();
      auto& list = c->_gameObject->_components;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) {
        Unregister(c);
        auto owned = std::move(*it);
        list.erase(it);
      }
    }
    std::vector<Ref<GameObject>> objects;
    objects.swap(_destroyObjects);
    // If a parent and its child were both requested, destroying the parent first makes the child's
    // handle read as missing, and it is skipped.
    for (auto& ref : objects)
      if (GameObject* o = ref.Get()) DestroyNow(*o);
  }
  // Compaction moves entries and rewrites their slots, so it waits until the destroy loop is over.
  _all.Compact();
  _updaters.Compact();
  _fixedUpdaters.Compact();
  _lateUpdaters.Compact();
}

void SceneManager::DestroyRoots(Scene& scene) {
  while (!scene._roots.empty()) DestroyNow(*scene._roots.back());
}

void SceneManager::BuildScene(int buildIndex, bool additive) {
  // The scene joins _scenes before its build function runs. A normal load goes to the front, so
  // templates instantiated without a parent land in it; during an additive load they go to the
  // scene already at the front, if there is one.
  auto scene = std::make_unique<Scene>(_build[buildIndex].name, buildIndex);
  Scene& ref = *scene;
  if (additive)
    _scenes.push_back(std::move(scene));
  else
    _scenes.insert(_scenes.begin(), std::move(scene));
  BuildScope scope;
  if (_build[buildIndex].build) _build[buildIndex].build(ref);
}

void SceneManager::ApplyPendingLoad() {
  if (!_pending) return;
  const PendingLoad load = *_pending;
  // Cleared before any callback, so a load requested from an OnDestroy or Awake is kept for the
  // next call.
  _pending.reset();
  if (!load.additive) {
    for (auto& scene : _scenes) DestroyRoots(*scene);
    // Carries out destroys requested by the OnDestroy calls while the old Scene objects still
    // exist.
    FlushDestroys();
    _scenes.clear();
  }
  BuildScene(load.buildIndex, load.additive);
}

void SceneManager::UnloadAll() {
  for (auto& scene : _scenes) DestroyRoots(*scene);
  // Persistent objects go last, so they are still there while the scenes' own components are
  // destroyed.
  if (_persistent) DestroyRoots(*_persistent);
  FlushDestroys();
  _scenes.clear();
}

}  // namespace engine
