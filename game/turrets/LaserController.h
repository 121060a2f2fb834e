#pragma once
// One turret on its carrier. (Its aiming and firing rhythm are built with the battlefield.)
#include "engine/scene/Component.h"

namespace game {

class LaserController : public engine::Component {
 public:
  int LaserLevel = 1;  // 1 upward; 0 for the special turret
  bool IsMerging = false;

  bool IsSpecialTurret() const { return _isSpecialTurret; }
  void SetSpecialTurret(bool special) { _isSpecialTurret = special; }

 private:
  bool _isSpecialTurret = false;
};

}  // namespace game
