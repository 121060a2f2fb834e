#pragma once
// Local stand-in for the app-event SDK: an app event is only a name.
#include <string>

namespace game {

class AppEventSdk {
 public:
  static void LogEvent(const std::string& name);
};

}  // namespace game
