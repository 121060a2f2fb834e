#pragma once
// The coin that pops where a burst was shredded: a gold disc facing the camera (its
// renderer's colour is one of the coin materials, chosen per burst), a spark of the brick's
// colour under it and its value label above it, on a body that does not fall.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Prefab.h"

namespace content {

class CoinTemplate {
 public:
  static constexpr float kRadius = 0.22f;
  static constexpr float kThickness = 0.06f;
  static constexpr float kLift = 0.22f;  // the disc stands on the point it pops at
  static constexpr float kLabelHeight = 0.62f;

  static std::shared_ptr<const engine::Prefab> Get();
  // Three golds the burst pools draw a coin colour from.
  static const std::vector<engine::Material>& Materials();
};

}  // namespace content
