#pragma once
// The row of one map's income rate in the HUD's left panel: a dark pill with the map's
// number in a badge and the rate beside it. The HUD makes one per earlier map and the
// scene holds one for the current map.
#include "engine/scene/Prefab.h"

namespace content {

class IncomeRowTemplate {
 public:
  static constexpr float kWidth = 176.f;
  static constexpr float kHeight = 42.f;
  static const engine::Prefab& Get();
};

}  // namespace content
