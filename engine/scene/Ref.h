#pragma once
// Ref<T>: a handle to a scene object or component that reads as missing once the
// object is destroyed. Keep Refs across frames, never raw pointers.
#include <memory>

namespace engine {

// Shared between an object and every handle to it; cleared when the object dies.
struct LifeToken {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object, std::shared_ptr<LifeToken> token) : _object(object), _token(std::move(token)) {}
  template <class U>
  Ref(const Ref<U>& other) : _object(other.Raw()), _token(other.Token()) {}

  // The object, or nullptr when it was never set or has been destroyed.
  T* Get() const { return (_token && _token->alive) ? _object : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() {
    _object = nullptr;
    _token.reset();
  }

  T* Raw() const { return _object; }
  const std::shared_ptr<LifeToken>& Token() const { return _token; }

 private:
  T* _object = nullptr;
  std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
