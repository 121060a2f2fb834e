/*
 * Keeps one process-wide list of enabled canvases and answers name lookups for buttons and labels.
 * The first canvas added installs the painter and the hit test, and removing the last uninstalls
 * both. FindButton runs every button of the name through WhyNotPressable, which goes from plain
 * visibility to a real hit test at the button's centre. That hit test reads the same canvas list,
 * so a button is judged by what a finger would reach.
 */
#include "engine/ui/UiRegistry.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerQuery.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

std::vector<Canvas*>& List() {
  static std::vector<Canvas*> list;
  return list;
}

// The root canvas an object is drawn with, if that canvas is enabled.
const Canvas* ShownCanvasOf(const GameObject& object) {
  const Canvas* root = nullptr;
  // The climb does not stop at the first match, so the outermost enabled canvas wins. A disabled
  // canvas on the way is passed over.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = ExactComponent<Canvas>(t->gameObject()); c && c->enabled()) root = c;
  return root && root->isActiveAndEnabled() ? root : nullptr;
}

// Empty when a player could press it; else the reason.
std::string WhyNotPressable(const Button& b) {
  const std::string& name = b.gameObject().name();
  if (!b.gameObject().activeInHierarchy()) return "'" + name + "' is not shown";
  if (!b.enabled()) return "'" + name + "' is disabled";
  if (!ShownCanvasOf(b.gameObject())) return "'" + name + "' is not on a shown canvas";
  if (const RectTransform* node = b.rectTransform()) {
    const ScreenRect r = node->worldRect();
    const ScreenRect screen{0.f, 0.f, float(Screen::width()), float(Screen::height())};
    // Only a rectangle wholly outside counts, and touching an edge is outside too: x = -50 with
    // width 50 ends at 0 and is off the screen.
    if (r.width <= 0.f || r.height <= 0.f || r.x >= screen.width || r.y >= screen.height || r.x + r.width <= 0.f ||
        r.y + r.height <= 0.f)
      return "'" + name + "' is off the screen";
  }
  if (!b.IsInteractable()) return "'" + name + "' is not interactable";
  // A finger at its centre must reach it, not a panel over it.
  if (const RectTransform* node = b.rectTransform()) {
    const glm::vec2 centre = node->worldRect().center();
    // SelectableAt climbs from the hit, so a label or image inside the button still counts as the
    // button. Raycast is asked again only to name what was hit instead.
    if (UiPointerQuery::SelectableAt(centre) != &b) {
      const GameObject* top = UiPointerQuery::Raycast(centre);
      return top ? "'" + name + "' is covered by '" + top->name() + "'" : "'" + name + "' has nothing a finger can hit";
    }
  }
  return {};
}

template <class T>
void FindByName(std::string_view name, std::vector<T*>& out) {
  std::vector<T*> all;
  SceneManager::Get().FindObjectsOfType<T>(all, true);
  for (T* c : all)
    if (c->gameObject().name() == name) out.push_back(c);
}

}  // namespace

// Sorts on each call, so a changed sortingOrder takes effect at the next query. The strict
// comparison keeps equal canvases in place: orders 0, 5, 5, 2 become 0, 2, 5, 5. The result is the
// live list, which Add and Remove change.
const std::vector<Canvas*>& UiRegistry::canvases() {
  std::vector<Canvas*>& list = List();
  // Insertion sort: stable, allocation-free and quick on a list that is nearly always sorted.
  for (size_t i = 1; i < list.size(); ++i)
    for (size_t j = i; j > 0 && list[j - 1]->sortingOrder > list[j]->sortingOrder; --j) std::swap(list[j - 1], list[j]);
  return list;
}

void UiRegistry::Add(Canvas* canvas) {
  if (canvas->_registered) return;
  canvas->_registered = true;
  List().push_back(canvas);
  // Exactly one entry after the push means the list was empty before, so the hooks go in once.
  if (List().size() == 1) {
    UiPainter::Install();
    UiPointerQuery::Install();
  }
}

void UiRegistry::Remove(Canvas* canvas) {
  if (!canvas->_registered) return;
  canvas->_registered = false;
  std::erase(List(), canvas);
  if (List().empty()) {
    UiPainter::Uninstall();
    UiPointerQuery::Uninstall();
  }
}

Button* UiRegistry::FindButton(std::string_view name, std::string* whyNot) {
  std::vector<Button*> found;
  FindByName(name, found);
  std::string reason = "no button named '" + std::string(name) + "'";
  bool shownReason = false;
  for (Button* b : found) {
    std::string why = WhyNotPressable(*b);
    if (why.empty()) return b;
    // Prefer the reason of a shown button over that of a hidden one of the same name.
    const bool shown = b->gameObject().activeInHierarchy();
    // Reasons from WhyNotPressable start with a quoted name, so this prefix matches only the
    // initial text. With a hidden, a covered and a disabled but active button, the covered one's
    // reason is kept.
    if (reason.starts_with("no button") || (shown && !shownReason)) {
      reason = std::move(why);
      shownReason = shown;
    }
  }
  if (whyNot) *whyNot = std::move(reason);
  return nullptr;
}

Text* UiRegistry::FindText(std::string_view name) {
  std::vector<Text*> found;
  FindByName(name, found);
  for (Text* t : found)
    if (t->isActiveAndEnabled()) return t;
  return found.empty() ? nullptr : found.front();
}

}  // namespace engine
