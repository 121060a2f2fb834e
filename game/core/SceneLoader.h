#pragma once
// Opens the map scene of the saved map at launch: map 1 in scene 2, 2 in 3, 3 in 4, 4 in 2...
#include "engine/scene/Component.h"

namespace game {

class SceneLoader : public engine::Component {
 public:
  void Awake() override;
  static int MapSceneIndex(int map) { return ((map - 1) % 3) + 2; }
};

}  // namespace game
