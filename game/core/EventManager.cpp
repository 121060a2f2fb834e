/*
 * Clears through the registry, so new channels need no entry here.
 */
#include "game/core/EventManager.h"

#include "game/core/ChannelRegistry.h"

namespace game {

void EventManager::ClearAll() { ChannelRegistry::ClearAll(); }

}  // namespace game
