#pragma once
// The fleet's colours: a metal per map for bases and barrels, an accent per turret level
// (silver, green, blue, purple, orange, red, magenta, gold), shared by a turret and its
// bullets so a shot reads as its turret's.
#include "engine/render/Color.h"

namespace content {

class FleetPalette {
 public:
  static engine::Color MapMetal(int map);     // map 1..3
  static engine::Color MapTrim(int map);      // darker band under the metal
  static engine::Color LevelAccent(int level);  // level 1..8 (clamped)
  static engine::Color Unstoppable();
  static engine::Color Special();
  static engine::Color SpecialTrim();
};

}  // namespace content
