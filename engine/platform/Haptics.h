#pragma once
// Haptic feedback. The desktop back-end does nothing but count; tests read the counts.
#include <array>

namespace engine {

enum class HapticType { Light, Medium, Soft };

class Haptics {
 public:
  static void Play(HapticType type);
  // Globally on or off (the player's vibration switch). Off plays nothing and counts nothing.
  static void SetEnabled(bool enabled);
  static bool enabled();
  static int Count(HapticType type);
  static void ResetCounts();
};

}  // namespace engine
