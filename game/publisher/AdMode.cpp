/*
 * Converts an ad mode to its text and back, so a name from AdModeName parses to the same mode.
 * Matching is exact: "Skip" or " skip" gives nullopt.
 */
#include "game/publisher/AdMode.h"

namespace game {

std::optional<AdMode> ParseAdMode(std::string_view text) {
  if (text == "available") return AdMode::Available;
  if (text == "unavailable") return AdMode::Unavailable;
  if (text == "skip") return AdMode::Skip;
  if (text == "fail") return AdMode::Fail;
  return std::nullopt;
}

const char* AdModeName(AdMode mode) {
  switch (mode) {
    case AdMode::Available: return "available";
    case AdMode::Unavailable: return "unavailable";
    case AdMode::Skip: return "skip";
    case AdMode::Fail: return "fail";
  }
  return "available";
}

}  // namespace game
