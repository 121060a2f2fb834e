#pragma once
// The one seeded random service. Same seed, same calls => same numbers on every machine
// (no std distributions, whose results differ between standard libraries).
// Range semantics follow the engine: whole numbers exclude the upper bound, reals include both.
#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
  static glm::vec3 InsideUnitSphere();

 private:
  static uint32_t Next();
};

}  // namespace engine
