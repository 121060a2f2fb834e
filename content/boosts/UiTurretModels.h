#pragma once
// The turret models of the boost panel and the pop-ups: the turret looks of each map, levels
// 2 to 8, in "UiTurrets/BoostUiTurrets/Level_N" and "UiTurrets/PopUpUiTurrets/Level_N" (N the
// map scene's build index minus 1), index i showing level i + 2.
namespace content {

class UiTurretModels {
 public:
  static constexpr int kFirstLevel = 2;
  static void RegisterResources();
};

}  // namespace content
