#pragma once
// Plays one animation state of the object's UiAnimator every time the object is shown:
// for hints and badges that should catch the eye whenever they appear.
#include <string>

#include "engine/scene/Component.h"

namespace content {

class PlayOnShow : public engine::Component {
 public:
  explicit PlayOnShow(std::string state) : _state(std::move(state)) {}
  void OnEnable() override;

 private:
  std::string _state;
};

}  // namespace content
