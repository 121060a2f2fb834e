#include "game/core/InitWithDefault.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

void InitWithDefault::Awake() { gameObject().DontDestroyOnLoad(); }

void InitWithDefault::Start() {
  // The local stand-in of the online services has nothing to wait for; nothing waits on it.
  engine::Log::Info("Online services started with default options");
}

}  // namespace game
