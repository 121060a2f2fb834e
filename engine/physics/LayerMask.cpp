/*
 * Translates between layer names and numbers through a table fixed at compile time, and combines
 * the bits of several names into one mask.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// The project's layer set-up; unnamed layers stay empty.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = [] {
  std::array<std::string_view, LayerMask::kLayerCount> names{};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  names[8] = "Player";
  names[10] = "BurstCube";
  names[11] = "Bullet";
  names[14] = "CountedPiece";
  names[15] = "ShredderGround";
  names[17] = "Bucket";
  names[19] = "Shredder";
  return names;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this test an empty name would match layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return kNames[layer];
}

// "Water" and "UI" give 16 | 32 = 48. An unknown name is logged and adds no bit, so a list of only
// unknown names gives 0, which selects no layer.
int LayerMask::MaskOf(const std::string_view* names, size_t count) {
  int mask = 0;
  for (size_t i = 0; i < count; ++i) {
    const int layer = NameToLayer(names[i]);
    if (layer < 0) {
      Log::Warning("LayerMask: no layer is named '" + std::string(names[i]) + "'");
      continue;
    }
    mask |= Bit(layer);
  }
  return mask;
}

}  // namespace engine
