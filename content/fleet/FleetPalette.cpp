/*
 * Looks up the fleet's colours in fixed tables, by map for metal and trim and by level for
 * accents. Numbers count from 1 and are clamped to the table, so a lookup can't run past its end.
 */
#include "content/fleet/FleetPalette.h"

#include <algorithm>
#include <array>

namespace content {
namespace {
constexpr std::array<engine::Color, 3> kMetal = {
    engine::Color(0.30f, 0.34f, 0.40f, 1.f),  // steel
    engine::Color(0.46f, 0.33f, 0.22f, 1.f),  // bronze
    engine::Color(0.24f, 0.19f, 0.31f, 1.f),  // obsidian
};
constexpr std::array<engine::Color, 3> kTrim = {
    engine::Color(0.16f, 0.18f, 0.22f, 1.f),
    engine::Color(0.26f, 0.18f, 0.12f, 1.f),
    engine::Color(0.12f, 0.09f, 0.16f, 1.f),
};
// In level order: the first entry is level 1. A change in length must be matched by the clamp in
// LevelAccent.
constexpr std::array<engine::Color, 8> kAccent = {
    engine::Color(0.86f, 0.88f, 0.92f, 1.f), engine::Color(0.35f, 0.82f, 0.40f, 1.f),
    engine::Color(0.25f, 0.55f, 0.96f, 1.f), engine::Color(0.63f, 0.36f, 0.92f, 1.f),
    engine::Color(0.98f, 0.60f, 0.15f, 1.f), engine::Color(0.93f, 0.22f, 0.22f, 1.f),
    engine::Color(1.00f, 0.36f, 0.76f, 1.f), engine::Color(1.00f, 0.82f, 0.20f, 1.f),
};

// Clamping comes before the cast, since a negative number would turn into a huge index. Map 0
// gives index 0, and map 7 gives 2.
size_t MapIndex(int map) { return static_cast<size_t>(std::clamp(map, 1, 3) - 1); }
}  // namespace

engine::Color FleetPalette::MapMetal(int map) { return kMetal[MapIndex(map)]; }
engine::Color FleetPalette::MapTrim(int map) { return kTrim[MapIndex(map)]; }
engine::Color FleetPalette::LevelAccent(int level) { return kAccent[static_cast<size_t>(std::clamp(level, 1, 8) - 1)]; }
engine::Color FleetPalette::Unstoppable() { return {0.70f, 1.00f, 1.00f, 1.f}; }
engine::Color FleetPalette::Special() { return {1.00f, 0.90f, 0.45f, 1.f}; }
engine::Color FleetPalette::SpecialTrim() { return {0.95f, 0.30f, 0.85f, 1.f}; }

}  // namespace content
