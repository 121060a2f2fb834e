#pragma once
// Small static helpers that many components use: delayed calls, single-axis position
// setters, smooth turning, and the HUD's number abbreviation.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class Brevant {
 public:
  // A timed routine run by owner: waits delayTime seconds of scaled game time, then calls
  // action (if any). It ends without calling action if owner's object is deactivated or destroyed.
  static engine::RoutineId WaitAndAction(engine::Component& owner, float delayTime, std::function<void()> action);

  static void SetX_Pos(engine::Transform& t, float value, engine::Space spaceSelforWorld);
  static void SetY_Pos(engine::Transform& t, float value, engine::Space spaceSelforWorld);
  static void SetZ_Pos(engine::Transform& t, float value, engine::Space spaceSelforWorld);

  // Turns t towards target by at most smoothness degrees.
  static void LookAtSmoothly(engine::Transform& t, const engine::Transform& target, float smoothness);

  class AbbrevationUtility {
   public:
    // 1500 -> "1.5K"; below 1000 the number in stringFormat ("F0", "F1", ...).
    static std::string AbbreviateNumber(float number, std::string_view stringFormat);
  };
};

// Formats like the "F<n>" numeric format: fixed point with n decimals, halves away from zero.
std::string FormatFixed(double value, int decimals);
// A real as the platform prints it by default: the shortest text that reads back the same
// ("0", "1.5", "3E+09").
std::string FormatReal(float value);

}  // namespace game
