#pragma once
// Physics layers. A layer (0..31) is one collision-group bit and a mask selects layers;
// every collider takes its GameObject's layer. The layer names are a small fixed table,
// the project's layer set-up (17 is "Bucket", the brick layer).
#include <cstddef>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = -1;
  static constexpr int kIgnoreRaycastLayer = 2;
  // What a ray cast tests when no mask is given: everything but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // The mask of one layer; 0 for a number outside 0..31, so such a layer matches no mask.
  static constexpr int Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0;
  }
  static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }

  // The layer of a name, or -1 for a name not in the table.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" for a layer without one.
  static std::string_view LayerToName(int layer);
  // The mask of the named layers; unknown names are logged and add nothing.
  template <class... Names>
  static int GetMask(const Names&... names) {
    if constexpr (sizeof...(names) == 0) {
      return 0;
    } else {
      const std::string_view list[] = {std::string_view(names)...};
      return MaskOf(list, sizeof...(names));
    }
  }

 private:
  static int MaskOf(const std::string_view* names, size_t count);
};

}  // namespace engine
