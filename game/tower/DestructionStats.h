#pragma once
// Numbers about the break displays for the automation's state report: coins popped since
// the app started, and the free and handed-out copies of every burst, coin and pop-up pool in
// the loaded scenes (active or not).
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DestructionStats {
 public:
  struct PoolCount {
    std::string name;  // the pool's scene object
    size_t free = 0;
    size_t handedOut = 0;
  };

  static uint64_t coinsSpawned() { return _coinsSpawned; }
  static void CountCoin() { ++_coinsSpawned; }
  // A fresh app (and tests) start counting again.
  static void Reset() { _coinsSpawned = 0; }

  static std::vector<PoolCount> pools();

 private:
  static inline uint64_t _coinsSpawned = 0;
};

}  // namespace game
