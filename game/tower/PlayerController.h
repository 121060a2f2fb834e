#pragma once
// Marks the player's own turret carrier (it sits on the carrier's object); the income
// pop-ups appear beside the first marker in the scene. Its state turns from Idle
// to Run when play starts.
#include "engine/scene/Component.h"

namespace game {

class PlayerController : public engine::Component {
 public:
  enum class PlayerStates { Idle = 0, Run = 1, Dead = 2, OnFinishWall = 3, Finish = 4 };

  static inline PlayerStates PlayerState = PlayerStates::Idle;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void StartGame();
};

}  // namespace game
