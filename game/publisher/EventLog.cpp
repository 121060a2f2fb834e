#include "game/publisher/EventLog.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "game/publisher/EventLogLine.h"

namespace game {
namespace {

struct LogState {
  // The last lines in a ring whose strings keep their capacity, so a warm log
  // stores a record without allocating.
  std::array<std::string, EventLog::kMemoryCapacity> recent;
  size_t recentStart = 0;
  size_t recentCount = 0;
  std::string line;  // the record being written

  // Room for a typical record in every slot up front, so steady play never grows one.
  static constexpr size_t kLineRoom = 256;
  LogState() {
    for (auto& slot : recent) slot.reserve(kLineRoom);
    line.reserve(kLineRoom);
  }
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

namespace {

// Writes the finished line in state.line to the file and keeps it in memory.
void Append(LogState& state) {
  if (state.file.is_open()) {
    state.line += '\n';
    state.file.write(state.line.data(), static_cast<std::streamsize>(state.line.size()));
    state.file.flush();
    state.line.pop_back();
    if (!state.file) {
      if (!state.writeErrorLogged)
        engine::Log::Error("Event log: cannot write to " + state.path.string() +
                           "; further records are kept in memory only.");
      state.writeErrorLogged = true;
      EventLog::Close();
    }
  }
  const size_t capacity = state.recent.size();
  if (state.recentCount < capacity) {
    state.recent[(state.recentStart + state.recentCount++) % capacity].assign(state.line);
  } else {
    state.recent[state.recentStart].assign(state.line);
    state.recentStart = (state.recentStart + 1) % capacity;
  }
}

// The event's line written by hand; false when it needs the library (text that
// is not valid UTF-8, or a key used twice, which the bag renames).
bool WriteEventLine(std::string& out, int64_t seq, std::string_view name, int level, const Params* params) {
  EventLogLine line(out);
  line.Open();
  line.Key("seq");
  line.Whole(seq);
  line.Key("kind");
  line.Text("event");
  line.Key("name");
  line.Text(name);
  line.Key("level");
  line.Whole(level);
  line.Key("params");
  line.Open();
  if (params) {
    const auto& entries = params->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
      for (size_t j = 0; j < i; ++j)
        if (entries[j].key == entries[i].key) return false;
      line.Key(entries[i].key);
      const Params::Value& value = entries[i].value;
      if (const auto* text = std::get_if<std::string>(&value))
        line.Text(*text);
      else if (const auto* whole = std::get_if<int32_t>(&value))
        line.Whole(*whole);
      else
        line.Real(std::get<double>(value));
    }
  }
  line.Close();
  line.Close();
  return line.ok();
}

}  // namespace

void EventLog::Record(std::string_view kind, nlohmann::ordered_json fields) {
  auto& state = State();
  nlohmann::ordered_json record = {{"seq", ++state.seq}, {"kind", kind}};
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) record[key] = std::move(value);
  } else if (!fields.is_null()) {
    record["value"] = std::move(fields);
  }
  state.line.assign(Dump(record));
  Append(state);
}

void EventLog::RecordEvent(std::string_view name, int level, const Params* params) {
  auto& state = State();
  if (WriteEventLine(state.line, state.seq + 1, name, level, params)) {
    ++state.seq;
    Append(state);
    return;
  }
  Record("event", {{"name", name},
                   {"level", level},
                   {"params", params ? params->ToJson() : nlohmann::ordered_json::object()}});
}

std::vector<nlohmann::json> EventLog::Last(int n) {
  const auto& state = State();
  std::vector<nlohmann::json> out;
  if (n <= 0) return out;
  const size_t count = std::min(state.recentCount, static_cast<size_t>(n));
  out.reserve(count);
  for (size_t i = state.recentCount - count; i < state.recentCount; ++i)
    out.push_back(nlohmann::json::parse(state.recent[(state.recentStart + i) % state.recent.size()]));
  return out;
}

int64_t EventLog::LastSeq() { return State().seq; }

void EventLog::ClearMemory() {
  State().recentStart = 0;
  State().recentCount = 0;
}

}  // namespace game
