#pragma once
// The game's build: its six scenes in build order, and the resources content registers.
#include <vector>

#include "engine/scene/SceneManager.h"

namespace content {

// 0 and 1 start scenes, 2-4 the map scenes, 5 "LeaderBoardScene".
std::vector<engine::SceneDefinition> GameBuild();

}  // namespace content
