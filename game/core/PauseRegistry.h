#pragma once
// The one way for the game to stand still. Each modal thing (the ad video, the apology panel,
// the skill panel, the pop-ups) opens an entry while it is shown and closes it when it goes;
// the time scale is 0 exactly while at least one entry is open, and 1 otherwise.
//
// Nothing else sets the time scale to 0 or back to 1: with two modals open, closing one keeps
// the game frozen for the other. A new map scene starts with none open (Clear), so a freeze
// never outlives the scene whose panel caused it.
//
// Tickets are never reused: closing a ticket twice, or one from before a Clear, does nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class PauseRegistry {
 public:
  using Ticket = uint64_t;
  static constexpr Ticket kNoTicket = 0;

  // Opens an entry for `source` (logged, and shown to tests) and freezes the game.
  static Ticket Open(const std::string& source);
  // Closes the entry; the game resumes when it was the last one. Returns false for a ticket
  // that is not open (already closed, cleared, or kNoTicket).
  static bool Close(Ticket ticket);
  // Drops every entry and resumes (a new map scene).
  static void Clear();

  static bool IsPaused();
  static bool IsOpen(Ticket ticket);
  // The sources of the open entries, oldest first.
  static std::vector<std::string> OpenSources();

 private:
  static void ApplyTimeScale();
};

}  // namespace game
