#pragma once
// Writes one event-log record as JSON text straight into a kept buffer, byte for
// byte as the JSON library dumps it, so that the frequent events cost no
// allocation once the buffer has grown. Anything it cannot write exactly (text
// that is not valid UTF-8) makes it report failure, and the caller falls back to
// the library.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class EventLogLine {
 public:
  explicit EventLogLine(std::string& out) : _out(out) { _out.clear(); }

  void Open() { _out += '{'; _first = true; }
  void Close() { _out += '}'; _first = false; }
  // Starts a member; an object value follows through Open().
  void Key(std::string_view key);
  void Text(std::string_view text);
  void Whole(int64_t value);
  void Real(double value);

  bool ok() const { return _ok; }

 private:
  void Separate();
  void Quoted(std::string_view text);

  std::string& _out;
  bool _first = true;
  bool _ok = true;
};

}  // namespace game
