#pragma once
// The publisher's analytics entry points the game calls: events, economy
// transactions, level start and completion, and the settings screen.
// Every record goes to the EventLog; nothing here reports a failure to the caller.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/publisher/Params.h"

namespace game {

class Orvix {
 public:
  // A null bag or nullopt means "no parameters".
  static void Event(std::string_view name, int level, const Params* params);
  static void Event(std::string_view name, int level, const Params& params);
  static void Event(std::string_view name, int level, const std::optional<Params>& params = std::nullopt);

  static void Transaction(const std::string& type, int level, int64_t amount, int64_t finalAmount,
                          const std::string& source);

  static void LevelStarted(int level, const Params& params);
  static void LevelCompleted(int level, const Params* params);
  static void LevelCompleted(int level, const std::optional<Params>& params = std::nullopt);

  // Opens the privacy and settings screen through the hook the HUD installs.
  static void ShowSettingsView();
  // An empty hook detaches it (e.g. when the HUD goes away).
  static void SetSettingsViewHook(std::function<void()> hook);
};

}  // namespace game
