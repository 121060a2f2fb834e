#pragma once
// A multicast callback for the spline components' events. Handlers may subscribe or
// unsubscribe (themselves included) while the event is being raised: a handler removed
// mid-raise is not called again, one added mid-raise waits for the next raise. Raising
// does not allocate, so it is safe on the per-frame path.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class SplineEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint32_t;

  Token Subscribe(Handler handler) {
    const Token token = _nextToken++;
    // A deque keeps the running handler in place while another is appended.
    _entries.push_back({token, true, std::move(handler)});
    return token;
  }

  void Unsubscribe(Token token) {
    for (auto& e : _entries)
      if (e.token == token) e.alive = false;
    Compact();
  }

  void Raise(Args... args) {
    ++_raising;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i)
      if (_entries[i].alive && _entries[i].handler) _entries[i].handler(args...);
    --_raising;
    Compact();
  }

  bool empty() const {
    for (auto& e : _entries)
      if (e.alive) return false;
    return true;
  }

 private:
  struct Entry {
    Token token;
    bool alive;
    Handler handler;
  };

  // Dead handlers are only destroyed when no raise is running, since one may be executing.
  void Compact() {
    if (_raising > 0) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
  }

  std::deque<Entry> _entries;
  Token _nextToken = 1;
  int _raising = 0;
};

}  // namespace engine
