#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween Graphic::DOFade(float to, float duration) {
  return Tweens::Fade([this] { return color.a; }, [this](float a) { color.a = a; }, to, duration, &gameObject())
      .SetUpdate(true);
}

}  // namespace engine
