/*
 * Filters the Text components found by the scene manager for the shown labels, and walks the
 * object trees depth first for tagged panels, keeping no state between calls.
 */
#include "game/ui/ScreenReader.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace game {

std::vector<std::pair<std::string, std::string>> ScreenReader::VisibleTexts() {
  std::vector<engine::Text*> labels;
  engine::SceneManager::Get().FindObjectsOfType<engine::Text>(labels);
  std::vector<std::pair<std::string, std::string>> shown;
  for (engine::Text* label : labels)
    if (label->isActiveAndEnabled() && !label->text().empty())
      shown.emplace_back(label->gameObject().name(), label->text());
  return shown;
}

std::vector<std::string> ScreenReader::OpenPanels() {
  std::vector<std::string> open;
  engine::SceneManager& scenes = engine::SceneManager::Get();
  std::vector<const engine::Scene*> all;
  for (const auto& scene : scenes.loadedScenes()) all.push_back(scene.get());
  all.push_back(&scenes.PersistentScene());  // what survives loads, e.g. the ad video
  for (const engine::Scene* scene : all) {
    std::vector<const engine::GameObject*> stack;
    const auto& roots = scene->roots();
    // Pushed from last to first so that the stack pops them in tree order: roots A and B, with C
    // under A, are visited as A, C, B.
    for (size_t i = roots.size(); i-- > 0;) stack.push_back(roots[i].get());
    while (!stack.empty()) {
      const engine::GameObject* object = stack.back();
      stack.pop_back();
      // Skipping here drops the whole subtree, as nothing below an inactive or destroyed object is
      // shown.
      if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
      // The walk goes on below a panel, so an open panel nested in it is listed after it.
      if (object->tag() == kPanelTag) open.push_back(object->name());
      const auto& children = object->children();
      for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i].get());
    }
  }
  return open;
}

}  // namespace game
