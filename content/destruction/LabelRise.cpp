/*
 * Restarts a tween pair on each enable: Awake stores the resting position, and OnEnable goes back
 * to it before starting the rise and the delayed fade.
 */
#include "content/destruction/LabelRise.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace content {

void LabelRise::Awake() { _rest = transform().localPosition(); }

void LabelRise::OnEnable() {
  // Tweens left from an earlier run would fight the reset below, so they are stopped first.
  engine::TweenManager::Get().KillTweensOf(gameObject());
  transform().SetLocalPosition(_rest);
  engine::Tweens::LocalMoveY(transform(), _rest.y + _rise, _seconds).SetEase(engine::Ease::OutQuad);
  auto* text = gameObject().GetComponent<engine::TextMesh>();
  if (!text) return;
  text->color.a = 1.f;
  // With _seconds = 2 the text stays opaque for 1 s, then fades over 1 s.
  engine::Tweens::Fade([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.f, _seconds * 0.5f,
                       &gameObject())
      .SetDelay(_seconds * 0.5f);
}

void LabelRise::OnDisable() {
  if (!IsDestroyed()) engine::TweenManager::Get().KillTweensOf(gameObject());
}

}  // namespace content
