#pragma once
// Base of the interface components that live on a RectTransform's object (images, texts,
// buttons, groups, animators). It gives the object a RectTransform when it has none, and
// attaches the component to it while enabled, so the canvas walks find it at once.
// Subclasses use the OnWidget* hooks instead of Awake/OnEnable/OnDisable.
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

enum class UiPart { Graphic, Selectable, Group, Animator, Other };

class UiBehaviour : public Component {
 public:
  // Its object's RectTransform (null only before the component first woke).
  RectTransform* rectTransform() const;

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit UiBehaviour(UiPart part) : _part(part) {}
  virtual void OnWidgetAwake() {}
  virtual void OnWidgetEnable() {}
  virtual void OnWidgetDisable() {}

 private:
  friend class RectTransform;
  UiPart _part;
  RectTransform* _node = nullptr;
};

}  // namespace engine
