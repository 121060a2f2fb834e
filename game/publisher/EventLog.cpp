#include "game/publisher/EventLog.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"

namespace game {
namespace {

struct LogState {
  std::deque<nlohmann::ordered_json> recent;
  std::ofstream file;
  std::filesystem::path path;
  int64_t seq = 0;
  bool writeErrorLogged = false;
};

LogState& State() {
  static LogState state;
  return state;
}

std::string Dump(const nlohmann::ordered_json& value) {
  // Invalid UTF-8 in a caller's text must not throw out of the logger.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Reads the tail of an existing queue file: the seq of its last whole line, and
// whether the file ends mid-line (a crash during a write) so the next record
// must start on a fresh line.
struct Tail {
  int64_t lastSeq = 0;
  bool endsMidLine = false;
};

Tail ReadTail(const std::filesystem::path& path) {
  Tail tail;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return tail;
  const std::streamoff size = in.tellg();
  if (size <= 0) return tail;
  const std::streamoff chunk = std::min<std::streamoff>(size, 64 * 1024);
  std::string text(static_cast<size_t>(chunk), '\0');
  in.seekg(size - chunk);
  in.read(text.data(), chunk);
  if (!in) return tail;
  tail.endsMidLine = text.back() != '\n';
  // Walk back over whole lines until one carries a seq.
  size_t end = tail.endsMidLine ? text.rfind('\n') : text.size() - 1;
  while (end != std::string::npos && end > 0) {
    const size_t start = text.rfind('\n', end - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    if (start == std::string::npos && chunk < size) break;  // the line may be cut off
    const auto line = nlohmann::json::parse(text.substr(from, end - from), nullptr, false);
    if (line.is_object() && line.contains("seq") && line["seq"].is_number_integer()) {
      tail.lastSeq = line["seq"].get<int64_t>();
      break;
    }
    if (start == std::string::npos) break;
    end = start;
  }
  return tail;
}

}  // namespace

void EventLog::Open(const std::filesystem::path& file) {
  auto& state = State();
  Close();
  state.path = file;
  state.writeErrorLogged = false;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  const Tail tail = ReadTail(file);
  state.seq = std::max(state.seq, tail.lastSeq);
  state.file.open(file, std::ios::binary | std::ios::app);
  if (!state.file) {
    engine::Log::Error("Event log: cannot open " + file.string() + "; records are kept in memory only.");
    state.writeErrorLogged = true;
    return;
  }
  if (tail.endsMidLine) state.file << '\n' << std::flush;
}

void EventLog::Close() {
  auto& state = State();
  if (state.file.is_open()) state.file.close();
  state.file.clear();
}

bool EventLog::IsOpen() { return State().file.is_open(); }

void EventLog::Record(std::string_view kind, nlohmann::ordered_json fields) {
  auto& state = State();
  nlohmann::ordered_json record = {{"seq", ++state.seq}, {"kind", kind}};
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) record[key] = std::move(value);
  } else if (!fields.is_null()) {
    record["value"] = std::move(fields);
  }

  if (state.file.is_open()) {
    state.file << Dump(record) << '\n' << std::flush;
    if (!state.file) {
      if (!state.writeErrorLogged)
        engine::Log::Error("Event log: cannot write to " + state.path.string() +
                           "; further records are kept in memory only.");
      state.writeErrorLogged = true;
      Close();
    }
  }

  state.recent.push_back(std::move(record));
  while (state.recent.size() > kMemoryCapacity) state.recent.pop_front();
}

std::vector<nlohmann::json> EventLog::Last(int n) {
  const auto& recent = State().recent;
  std::vector<nlohmann::json> out;
  if (n <= 0) return out;
  const size_t count = std::min(recent.size(), static_cast<size_t>(n));
  out.reserve(count);
  for (size_t i = recent.size() - count; i < recent.size(); ++i)
    out.push_back(nlohmann::json::parse(Dump(recent[i])));
  return out;
}

int64_t EventLog::LastSeq() { return State().seq; }

void EventLog::ClearMemory() { State().recent.clear(); }

}  // namespace game
