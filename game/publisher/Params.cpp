/*
 * Keeps the parameters of an event in one list, in the order they were first set. The Set
 * overloads all end in Store, which enforces the limit per kind and either overwrites or appends.
 * An entry is identified by key and kind together, and the typed getters and ToJson rely on that.
 */
#include "game/publisher/Params.h"

#include "engine/platform/Log.h"

namespace game {
namespace {
const char* KindSuffix(size_t kind) {
  switch (kind) {
    case 0: return ":text";
    case 1: return ":int";
    default: return ":real";
  }
}
}  // namespace

Params& Params::Set(std::string_view key, std::string value) { return Store(key, std::move(value)); }

// Null is stored as empty text, because building a std::string from a null pointer is undefined.
Params& Params::Set(std::string_view key, const char* value) { return Store(key, std::string(value ? value : "")); }

Params& Params::Set(std::string_view key, int value) { return Store(key, static_cast<int32_t>(value)); }

Params& Params::Set(std::string_view key, double value) { return Store(key, value); }

Params& Params::Store(std::string_view key, Value value) {
  const size_t kind = value.index();
  // A full map refuses even an overwrite of a key it already holds.
  if (CountOfKind(kind) >= kMaxPerKind) {
    engine::Log::Error("You cannot set more than 4 string values for event parameters.");
    // A refused value still returns the bag, so the rest of a chained call goes on.
    return *this;
  }
  for (auto& entry : _entries) {
    // The kind has to match too: setting "a" to 1 and then to 2.5 leaves two entries, not one.
    if (entry.key == key && entry.value.index() == kind) {
      entry.value = std::move(value);
      return *this;
    }
  }
  _entries.push_back({std::string(key), std::move(value)});
  return *this;
}

int Params::CountOfKind(size_t kind) const {
  int count = 0;
  for (const auto& entry : _entries) count += entry.value.index() == kind;
  return count;
}

const Params::Value* Params::Find(const std::string& key, size_t kind) const {
  for (const auto& entry : _entries)
    if (entry.key == key && entry.value.index() == kind) return &entry.value;
  return nullptr;
}

std::optional<std::string> Params::Text(const std::string& key) const {
  // Find has already matched kind 0, so std::get cannot throw here; Int and Real depend on their
  // own kinds in the same way.
  if (const Value* value = Find(key, 0)) return std::get<std::string>(*value);
  return std::nullopt;
}

std::optional<int32_t> Params::Int(const std::string& key) const {
  if (const Value* value = Find(key, 1)) return std::get<int32_t>(*value);
  return std::nullopt;
}

std::optional<double> Params::Real(const std::string& key) const {
  if (const Value* value = Find(key, 2)) return std::get<double>(*value);
  return std::nullopt;
}

nlohmann::ordered_json Params::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& entry : _entries) {
    std::string key = entry.key;
    // With "coins" set first as text and then as the number 5, the output holds "coins" and
    // "coins:int".
    if (out.contains(key)) key += KindSuffix(entry.value.index());
    std::visit([&](const auto& v) { out[key] = v; }, entry.value);
  }
  return out;
}

void Params::RefuseOutOfRange(std::string_view key, const std::string& value) {
  engine::Log::Error("Event parameter '" + std::string(key) + "' = " + value +
                     " does not fit a 32-bit whole number; it was not stored.");
}

}  // namespace game
