#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween CanvasGroup::DOFade(float to, float duration) {
  // Through a handle, so a tween outliving this component (destroyed on its own) writes nothing.
  const Ref<CanvasGroup> self = RefTo(this);
  return Tweens::Fade([self] { return self ? self->alpha : 0.f; },
                      [self](float a) {
                        if (CanvasGroup* g = self.Get()) g->alpha = a;
                      },
                      to, duration, &gameObject())
      .SetUpdate(true);
}

}  // namespace engine
