#pragma once
// The publisher client's local back-end: every analytics and SDK record becomes
// one JSON line appended to a file (the offline queue an uploader would ship),
// and the most recent records stay in memory, as their text lines, for the
// automation protocol.
// Records carry a growing "seq" number instead of a wall-clock time so that
// scripted runs stay reproducible.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/publisher/Params.h"

namespace game {

class EventLog {
 public:
  static constexpr size_t kMemoryCapacity = 1000;

  // Appends to the file from now on (creating it and its folder when needed);
  // numbering continues after the last record already in the file.
  static void Open(const std::filesystem::path& file);
  static void Close();
  static bool IsOpen();

  // Writes {"seq", "kind", ...fields}; fields must be an object. Never throws:
  // a write error is logged once and later records stay in memory only.
  static void Record(std::string_view kind, nlohmann::ordered_json fields);
  // {"seq", "kind":"event", "name", "level", "params"}: the analytics event, written
  // without building a JSON tree (the same bytes Record would write).
  static void RecordEvent(std::string_view name, int level, const Params* params);

  // The last n records, oldest first (fewer when fewer are kept).
  static std::vector<nlohmann::json> Last(int n);
  static int64_t LastSeq();
  // Forgets the records kept in memory (tests); numbering goes on.
  static void ClearMemory();
};

}  // namespace game
