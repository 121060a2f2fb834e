#pragma once
// The rope's brick burst: cubes on bodies held to the vertical plane they move in (2D). Child
// 0 jumps sideways out of the tower onto the plane in front of it and falls onto the rope; when
// the rope catches it, the burst floats its own money text with the break's value.
#include "engine/scene/Ref.h"
#include "game/tower/BrickBurst.h"

namespace engine {
class TextMesh;
}

namespace game {

class ExplodeObjectController : public BrickBurst {
 public:
  static constexpr float kToFrontSeconds = 0.1f;
  static constexpr float kSideJump = 0.75f;  // away from the line x = 0
  static constexpr float kRopePlaneZ = -1.5f;
  static constexpr float kJumpPower = 1.f;
  static constexpr float kJumpSeconds = 0.55f;
  static constexpr float kMoneyDelay = 0.35f;
  static constexpr float kTextLift = 0.2f;
  static constexpr float kTextRise = 0.5f;
  static constexpr float kTextSeconds = 1.f;

  void Awake() override;
  void OnEnable() override;
  void SetParticleSettings(engine::Color mat) override;
  // The rope caught child 0: float the break's value over it.
  void SendMoney();

  engine::TextMesh* moneyText() const { return _moneyText.Get(); }

 private:
  void HideMoneyText();

  engine::Ref<engine::TextMesh> _moneyText;
};

}  // namespace game
