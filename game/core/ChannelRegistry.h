#pragma once
// Every live channel, so a fresh app can empty them all at once without a hand-kept list:
// a channel joins when it is built and leaves when it is destroyed. Not for raising: the
// registry knows only how to clear.
#include <cstddef>
#include <vector>

namespace game {

class ChannelRegistry {
 public:
  class Clearable {
   public:
    virtual void Clear() = 0;

   protected:
    ~Clearable() = default;
  };

  static void Join(Clearable* channel);
  static void Leave(Clearable* channel);
  // Drops every subscriber of every live channel.
  static void ClearAll();
  static std::size_t size();

 private:
  // Built on first use, so static channels may join during static initialisation.
  static std::vector<Clearable*>& Channels();
};

}  // namespace game
