#include "engine/math/Random.h"

#include <cmath>

namespace engine {
namespace {
// PCG32 state; fixed default seed so unseeded runs are reproducible too.
uint64_t state = 0x853c49e6748fea9bULL;
constexpr uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
}  // namespace

void Random::InitState(uint64_t seed) {
  state = 0;
  Next();
  state += seed;
  Next();
}

uint32_t Random::Next() {
  const uint64_t old = state;
  state = old * 6364136223846793005ULL + kIncrement;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() { return static_cast<float>(Next()) / 4294967295.0f; }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    // One draw after the other (z, y, x): compilers evaluate a call's arguments in different orders.
    const float z = Range(-1.f, 1.f);
    const float y = Range(-1.f, 1.f);
    const glm::vec3 p(Range(-1.f, 1.f), y, z);
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
  }
}

}  // namespace engine
