#pragma once
// Which phone platform the game behaves as (the game branches on iOS, Android or other),
// and the device facts a phone would report. Chosen with --platform; default desktop.
#include <optional>
#include <string_view>

namespace engine {

enum class PlatformKind { Desktop, Android, IOS };

class PlatformProfile {
 public:
  static PlatformKind Current();
  static void Set(PlatformKind kind);
  static bool IsMobile() { return Current() != PlatformKind::Desktop; }
  static std::optional<PlatformKind> Parse(std::string_view name);
  static const char* Name(PlatformKind kind);
  // This build never runs inside an editor; kept so callers read like the design.
  static bool IsEditor() { return false; }
  static bool IsNetworkReachable();
  static void SetNetworkReachable(bool reachable);
};

}  // namespace engine
