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
  if (RectTransform* node = gameObject().GetComponent<RectTransform>()) node->Attach(*this);
  OnWidgetEnable();
}

void UiBehaviour::OnDisable() {
  OnWidgetDisable();
  if (_node) _node->Detach(*this);
}

}  // namespace engine
