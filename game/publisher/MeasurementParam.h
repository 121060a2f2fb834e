#pragma once
// One parameter of a measurement-SDK event: a key with a text, 64-bit whole
// or real value. Events carry these as an ordered list.
#include <concepts>
#include <cstdint>
#include <string>
#include <variant>

namespace game {

struct MeasurementParam {
  using Value = std::variant<std::string, int64_t, double>;

  MeasurementParam(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
  MeasurementParam(std::string key, const char* value) : key(std::move(key)), value(std::string(value ? value : "")) {}
  MeasurementParam(std::string key, double value) : key(std::move(key)), value(value) {}
  // Any whole number (int, long, int64_t) is stored as 64-bit; bool is not a number here.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  MeasurementParam(std::string key, T value) : key(std::move(key)), value(static_cast<int64_t>(value)) {}
  MeasurementParam(std::string key, bool value) = delete;

  std::string key;
  Value value;
};

}  // namespace game
