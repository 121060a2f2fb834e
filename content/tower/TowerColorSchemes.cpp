#include "content/tower/TowerColorSchemes.h"

namespace content {

std::vector<game::TowerController::TowerColors> TowerColorSchemes::All() {
  using engine::Color;
  return {
      {Color(1.00f, 0.33f, 0.42f, 1.f), Color(1.00f, 0.83f, 0.26f, 1.f)},  // coral to gold
      {Color(0.16f, 0.52f, 1.00f, 1.f), Color(0.36f, 1.00f, 0.78f, 1.f)},  // sky blue to mint
      {Color(0.56f, 0.30f, 1.00f, 1.f), Color(1.00f, 0.46f, 0.82f, 1.f)},  // violet to pink
      {Color(0.20f, 0.80f, 0.30f, 1.f), Color(0.90f, 1.00f, 0.30f, 1.f)},  // green to lime
      {Color(1.00f, 0.40f, 0.10f, 1.f), Color(1.00f, 0.90f, 0.55f, 1.f)},  // orange to cream
  };
}

}  // namespace content
