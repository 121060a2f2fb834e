#pragma once
// What a player can read on the screen now, for tests and the automation alike: the shown
// labels and the open panels, in the order of the scene trees.
#include <string>
#include <utility>
#include <vector>

namespace game {

class ScreenReader {
 public:
  static inline const char* kPanelTag = "Panel";

  // Every shown label with text: (object name, text). A name may come more than once.
  static std::vector<std::pair<std::string, std::string>> VisibleTexts();
  // The names of the shown objects tagged kPanelTag.
  static std::vector<std::string> OpenPanels();
};

}  // namespace game
