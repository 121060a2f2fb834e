/*
 * Plays one rope burst from spawn to payout. Enabling clears the label left by the last use,
 * SetParticleSettings colours the cubes and sends child 0 jumping, and SendMoney later shows the
 * value beside the first cube. The label is shared by these steps through a Ref found in Awake,
 * and a burst without a label still runs without showing a value.
 */
#include "game/tower/ExplodeObjectController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/Brevant.h"

namespace game {

void ExplodeObjectController::Awake() {
  BrickBurst::Awake();
  if (auto* text = gameObject().GetComponentInChildren<engine::TextMesh>(true)) _moneyText = text->RefTo(text);
}

// A pooled burst shows no value of its last spawn.
void ExplodeObjectController::OnEnable() {
  HideMoneyText();
  if (transform().childCount() > 0) engine::Tweens::MoveZ(transform().GetChild(0), 0.f, kToFrontSeconds);
}

// Bodies and meshes are matched by index, and the shorter list sets how many cubes are coloured.
void ExplodeObjectController::SetParticleSettings(engine::Color mat) {
  for (size_t i = 0; i < _rigidbodies.size() && i < _cubeMeshes.size(); ++i)
    if (engine::MeshRenderer* mesh = _cubeMeshes[i].Get()) mesh->material().color = mat;
  if (transform().childCount() > 0) {
    engine::Transform& piece = transform().GetChild(0);
    // The side comes from the piece's own x: from -0.5 it lands at -1.25, from 0 at 0.75. The
    // landing height is the burst's, not the piece's.
    const float x0 = piece.position().x;
    const float side = x0 >= 0.f ? 1.f : -1.f;  // a piece on the line itself goes right
    const glm::vec3 to(x0 + side * kSideJump, transform().position().y, kRopePlaneZ);
    engine::Tweens::Jump(piece, to, kJumpPower, 1, kJumpSeconds).SetEase(engine::Ease::Linear);
  }
  _shouldSpawnCoin = true;
}

void ExplodeObjectController::SendMoney() {
  HideMoneyText();
  if (transform().childCount() > 0) transform().GetChild(0).SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  Brevant::WaitAndAction(*this, kMoneyDelay, [this] {
    StopCubes();
    engine::TextMesh* text = _moneyText.Get();
    // The label is looked up after the wait, not before, because it may be gone by then.
    if (!text) return;
    text->text = "$" + FormatFixed(BreakValue(LaserLevel), 1);
    engine::GameObject& label = text->gameObject();
    label.SetActive(true);
    glm::vec3 at = transform().position();
    // The cubes have moved away from the burst's own origin, so the label follows the first body
    // when there is one.
    if (!_rigidbodies.empty())
      if (engine::Rigidbody* first = _rigidbodies.front().Get()) at = first->transform().position();
    label.transform().SetPositionAndRotation(at + glm::vec3(0.f, kTextLift, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    engine::Tweens::MoveY(label.transform(), label.transform().position().y + kTextRise, kTextSeconds);
    engine::Tweens::Fade([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.f, kTextSeconds,
                         &label)
        .OnComplete([text] { text->gameObject().SetActive(false); });
  });
}

void ExplodeObjectController::HideMoneyText() {
  engine::TextMesh* text = _moneyText.Get();
  if (!text) return;
  // A rise or fade left from the last show would go on changing the label, and the fade's end
  // would switch it off during the next one.
  engine::TweenManager::Get().KillTweensOf(text->gameObject());
  if (text->gameObject().activeSelf()) text->gameObject().SetActive(false);
  // The fade ends at 0, so the label would be invisible next time without this.
  text->color.a = 1.f;
}

}  // namespace game
