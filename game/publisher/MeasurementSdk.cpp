/*
 * Turns measurement calls into EventLog records, and keeps one process-wide flag that tells
 * whether collection was enabled.
 */
#include "game/publisher/MeasurementSdk.h"

#include "game/publisher/EventLog.h"

namespace game {
namespace {
bool& Collecting() {
  static bool collecting = false;
  return collecting;
}
}  // namespace

void MeasurementSdk::CheckAndFixDependencies() {
  // The local back-end has no dependencies to repair; the call is kept on record.
  EventLog::Record("measurement_init", {{"step", "check_dependencies"}, {"status", "available"}});
}

void MeasurementSdk::EnableCollection() {
  Collecting() = true;
  EventLog::Record("measurement_init", {{"step", "enable_collection"}});
}

bool MeasurementSdk::CollectionEnabled() { return Collecting(); }

void MeasurementSdk::LogEvent(const std::string& name, const std::vector<MeasurementParam>& params) {
  // Made an array explicitly, so an event without parameters is recorded with [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& param : params) {
    nlohmann::ordered_json entry = {{"key", param.key}};
    // The visitor sees the type actually held, so a whole 3 is written as 3 and a real 3 as 3.0.
    std::visit([&](const auto& v) { entry["value"] = v; }, param.value);
    list.push_back(std::move(entry));
  }
  EventLog::Record("measurement", {{"name", name}, {"params", std::move(list)}});
}

}  // namespace game
