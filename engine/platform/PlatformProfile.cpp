/*
 * Keeps the chosen platform and the reported network state in two process-wide variables that
 * start as desktop and reachable and change only through their setters.
 */
#include "engine/platform/PlatformProfile.h"

namespace engine {
namespace {
PlatformKind current = PlatformKind::Desktop;
bool reachable = true;
}  // namespace

PlatformKind PlatformProfile::Current() { return current; }
void PlatformProfile::Set(PlatformKind kind) { current = kind; }

// Matches the whole name, case included, so iOS in mixed case gives nothing. The names are those
// Name returns, and both lists must change together.
std::optional<PlatformKind> PlatformProfile::Parse(std::string_view name) {
  if (name == "desktop") return PlatformKind::Desktop;
  if (name == "android") return PlatformKind::Android;
  if (name == "ios") return PlatformKind::IOS;
  return std::nullopt;
}

const char* PlatformProfile::Name(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Desktop: return "desktop";
    case PlatformKind::Android: return "android";
    case PlatformKind::IOS: return "ios";
  }
  return "desktop";
}

bool PlatformProfile::IsNetworkReachable() { return reachable; }
void PlatformProfile::SetNetworkReachable(bool value) { reachable = value; }

}  // namespace engine
