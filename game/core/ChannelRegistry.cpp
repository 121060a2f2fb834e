/*
 * Keeps one list of channel pointers it does not own; clearing empties the channels but leaves
 * them joined.
 */
#include "game/core/ChannelRegistry.h"

#include <algorithm>

namespace game {

std::vector<ChannelRegistry::Clearable*>& ChannelRegistry::Channels() {
  // Finished before the first joining channel's constructor ends, so static channels can still
  // leave at exit.
  static std::vector<Clearable*> channels;
  return channels;
}

void ChannelRegistry::Join(Clearable* channel) { Channels().push_back(channel); }

void ChannelRegistry::Leave(Clearable* channel) {
  auto& all = Channels();
  all.erase(std::remove(all.begin(), all.end(), channel), all.end());
}

void ChannelRegistry::ClearAll() {
  for (Clearable* channel : Channels()) channel->Clear();
}

std::size_t ChannelRegistry::size() { return Channels().size(); }

}  // namespace game
