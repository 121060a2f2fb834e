#pragma once
// A multicast callback for the SDK events components subscribe to. Raising
// works on a snapshot, so a handler may subscribe or unsubscribe others (or
// itself) while it runs; a handler removed mid-raise is not called.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <typename... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    const Token token = _nextToken++;
    _handlers.emplace_back(token, std::move(handler));
    return token;
  }

  void Unsubscribe(Token token) {
    std::erase_if(_handlers, [token](const auto& entry) { return entry.first == token; });
  }

  void Raise(Args... args) const {
    const auto snapshot = _handlers;
    for (const auto& [token, handler] : snapshot) {
      if (!IsSubscribed(token) || !handler) continue;
      handler(args...);
    }
  }

  bool IsSubscribed(Token token) const {
    return std::any_of(_handlers.begin(), _handlers.end(), [token](const auto& e) { return e.first == token; });
  }
  int Count() const { return static_cast<int>(_handlers.size()); }
  void Clear() { _handlers.clear(); }

 private:
  std::vector<std::pair<Token, Handler>> _handlers;
  Token _nextToken = 1;
};

}  // namespace game
