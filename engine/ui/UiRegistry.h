#pragma once
// The interface's shared lists: the enabled canvases in drawing order, and lookups of widgets
// by their object's name for the automation (press NAME) and state reports. While at least one
// canvas is enabled the canvas painter is the overlay's painter and the interface hit test is
// the input's over-interface hook; when the last one goes both are removed.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Text;

class UiRegistry {
 public:
  // Enabled canvases, ascending sortingOrder (ties in the order they were enabled).
  static const std::vector<Canvas*>& canvases();

  // The button of that name that a player could press now. Otherwise null, and whyNot says
  // why: there is none, it is not shown, not on a shown canvas, off the screen, not
  // interactable, or covered (the hit test at its centre reaches something else).
  // Among buttons of the same name the first pressable one wins.
  static Button* FindButton(std::string_view name, std::string* whyNot = nullptr);
  // The first shown label of that name, else the first one of that name, else null.
  static Text* FindText(std::string_view name);

 private:
  friend class Canvas;
  static void Add(Canvas* canvas);
  static void Remove(Canvas* canvas);
};

}  // namespace engine
