#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween CanvasGroup::DOFade(float to, float duration) {
  return Tweens::Fade([this] { return alpha; }, [this](float a) { alpha = a; }, to, duration, &gameObject())
      .SetUpdate(true);
}

}  // namespace engine
