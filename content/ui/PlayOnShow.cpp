/*
 * Starts the stored animation state on each enable; without a UiAnimator, nothing plays.
 */
#include "content/ui/PlayOnShow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiAnimator.h"

namespace content {

void PlayOnShow::OnEnable() {
  if (auto* animator = gameObject().GetComponent<engine::UiAnimator>()) animator->Play(_state);
}

}  // namespace content
