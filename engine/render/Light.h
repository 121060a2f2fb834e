#pragma once
// A directional light shining along its object's forward (+z) axis. The renderer uses the
// first enabled one; without any it lights from a fixed direction above the camera's shoulder.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
 public:
  Color color = Colors::White;
  float intensity = 1.f;

  // The light the renderer uses, or nullptr.
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

 private:
  template <class>
  friend class RenderList;
  int _renderSlot = -1;
};

}  // namespace engine
