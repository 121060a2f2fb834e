/*
 * Counts plays per haptic type in an array indexed by the enum's value, so adding a type means
 * enlarging the array too.
 */
#include "engine/platform/Haptics.h"

namespace engine {
namespace {
bool isEnabled = true;
std::array<int, 3> counts{};
}  // namespace

void Haptics::Play(HapticType type) {
  if (isEnabled) ++counts[static_cast<int>(type)];
}
void Haptics::SetEnabled(bool enabled) { isEnabled = enabled; }
bool Haptics::enabled() { return isEnabled; }
int Haptics::Count(HapticType type) { return counts[static_cast<int>(type)]; }
void Haptics::ResetCounts() { counts = {}; }

}  // namespace engine
