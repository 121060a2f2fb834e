#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween Graphic::DOFade(float to, float duration) {
  // Through a handle, so a tween outliving this component (destroyed on its own) writes nothing.
  const Ref<Graphic> self = RefTo(this);
  return Tweens::Fade([self] { return self ? self->color.a : 0.f; },
                      [self](float a) {
                        if (Graphic* g = self.Get()) g->color.a = a;
                      },
                      to, duration, &gameObject())
      .SetUpdate(true);
}

}  // namespace engine
