#include "engine/ui/UiBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const {
  return _node ? _node : gameObject().GetComponent<RectTransform>();
}

void UiBehaviour::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  OnWidgetAwake();
}

void UiBehaviour::OnEnable() {
  // A disabled RectTransform takes no parts (it would not tell them when it goes).
  if (RectTransform* node = gameObject().GetComponent<RectTransform>(); node && node->enabled()) node->Attach(*this);
  OnWidgetEnable();
}

void UiBehaviour::OnDisable() {
  OnWidgetDisable();
  if (_node) _node->Detach(*this);
}

}  // namespace engine
