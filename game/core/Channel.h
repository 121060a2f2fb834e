#pragma once
// A game-wide event channel: an ordered list of (target, method) subscribers.
// Raise calls every subscriber in the order of subscription, at once, on the caller's
// stack. It walks a snapshot taken at the start of the raise, so subscribers that join or
// leave during a raise change only later raises (the ones that left are still called for
// this one, as a multicast delegate would). Subscribing and unsubscribing are by
// (target, method); removing a pair that is not there does nothing.
// Every channel joins the ChannelRegistry for its lifetime, so a fresh app clears them all.
// Not guaranteed to game code: which of two components hears a raise first. They subscribe
// in OnEnable, so their order follows the order they were enabled, which changes with scene
// content and pooling; a listener that must run after another should be told by it. A raise
// from inside a subscriber runs to its end before the outer raise goes on (depth first).
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "game/core/ChannelRegistry.h"

namespace game {

template <class... Args>
class Channel final : public ChannelRegistry::Clearable {
 public:
  Channel() { ChannelRegistry::Join(this); }
  ~Channel() { ChannelRegistry::Leave(this); }
  // A channel's identity is its subscriber list: copies would leave the registry unsure.
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  template <class T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    _subscribers.push_back(Make(target, method));
  }

  // Removes the last entry equal to (target, method).
  template <class T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    const Subscriber wanted = Make(target, method);
    for (size_t i = _subscribers.size(); i-- > 0;)
      if (_subscribers[i].target == wanted.target && _subscribers[i].method == wanted.method) {
        _subscribers.erase(_subscribers.begin() + static_cast<long>(i));
        return;
      }
  }

  void Raise(Args... args) const {
    if (_subscribers.empty()) return;
    // Small lists (all of ours) snapshot on the stack: no allocation per raise.
    constexpr size_t kInline = 32;
    const size_t n = _subscribers.size();
    if (n <= kInline) {
      std::array<Subscriber, kInline> copy;
      std::copy(_subscribers.begin(), _subscribers.end(), copy.begin());
      for (size_t i = 0; i < n; ++i) copy[i].thunk(copy[i].target, copy[i].method, args...);
    } else {
      const std::vector<Subscriber> copy = _subscribers;
      for (const auto& s : copy) s.thunk(s.target, s.method, args...);
    }
  }

  bool empty() const { return _subscribers.empty(); }
  size_t count() const { return _subscribers.size(); }
  void Clear() override { _subscribers.clear(); }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Subscriber {
    void* target;
    MethodBytes method;
    void (*thunk)(void*, const MethodBytes&, Args...);
  };

  template <class T>
  static Subscriber Make(T* target, void (T::*method)(Args...)) {
    using Method = void (T::*)(Args...);
    static_assert(sizeof(Method) <= sizeof(MethodBytes), "unusual member pointer size");
    Subscriber s{static_cast<void*>(target), {}, nullptr};
    std::memcpy(s.method.data(), &method, sizeof(Method));
    s.thunk = [](void* t, const MethodBytes& bytes, Args... a) {
      Method m;
      std::memcpy(&m, bytes.data(), sizeof(Method));
      (static_cast<T*>(t)->*m)(a...);
    };
    return s;
  }

  std::vector<Subscriber> _subscribers;
};

}  // namespace game
