/*
 * Forwards the game's analytics calls to EventLog, adding the fixed names for level start and
 * completion. The overloads differ just in how they accept the parameter bag; each reduces it to a
 * pointer, null meaning none. The settings request also runs a replaceable hook, shared by the
 * whole process.
 */
#include "game/publisher/Orvix.h"

#include "engine/platform/Log.h"
#include "game/publisher/EventLog.h"

namespace game {
namespace {

// Held in a function so that it is constructed on first use, whatever the order in which other
// statics start up.
std::function<void()>& SettingsViewHook() {
  static std::function<void()> hook;
  return hook;
}

void RecordEvent(std::string_view name, int level, const Params* params) {
  EventLog::RecordEvent(name, level, params);
}

}  // namespace

void Orvix::Event(std::string_view name, int level, const Params* params) { RecordEvent(name, level, params); }

void Orvix::Event(std::string_view name, int level, const Params& params) { RecordEvent(name, level, &params); }

void Orvix::Event(std::string_view name, int level, const std::optional<Params>& params) {
  // The pointer reaches into the caller's optional, which outlives this call.
  RecordEvent(name, level, params ? &*params : nullptr);
}

void Orvix::Transaction(const std::string& type, int level, int64_t amount, int64_t finalAmount,
                        const std::string& source) {
  EventLog::Record("transaction", {{"type", type},
                                   {"level", level},
                                   {"amount", amount},
                                   {"finalAmount", finalAmount},
                                   {"source", source}});
}

void Orvix::LevelStarted(int level, const Params& params) { RecordEvent("level_started", level, &params); }

void Orvix::LevelCompleted(int level, const Params* params) { RecordEvent("level_completed", level, params); }

void Orvix::LevelCompleted(int level, const std::optional<Params>& params) {
  RecordEvent("level_completed", level, params ? &*params : nullptr);
}

void Orvix::ShowSettingsView() {
  // Recorded before the hook is looked up, so the request is kept even when no screen is attached.
  EventLog::Record("settings_view", nlohmann::ordered_json::object());
  // A copy, so a hook that detaches itself is not destroyed while it runs.
  if (auto hook = SettingsViewHook()) {
    hook();
    return;
  }
  engine::Log::Info("Orvix: the settings view was requested; no settings screen is attached yet.");
}

// An empty function tests false in ShowSettingsView, which then just logs the request.
void Orvix::SetSettingsViewHook(std::function<void()> hook) { SettingsViewHook() = std::move(hook); }

}  // namespace game
