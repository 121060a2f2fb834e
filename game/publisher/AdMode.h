#pragma once
// How the local test-video back-end behaves (the --ads flag): videos ready and
// rewarded after their countdown, never ready, always closed as skipped, or
// failing to play.
#include <optional>
#include <string_view>

namespace game {

enum class AdMode { Available, Unavailable, Skip, Fail };

// "available", "unavailable", "skip" or "fail"; empty for anything else.
std::optional<AdMode> ParseAdMode(std::string_view text);
const char* AdModeName(AdMode mode);

}  // namespace game
