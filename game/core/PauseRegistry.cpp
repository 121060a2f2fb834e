/*
 * Keeps the open pauses as a list of tickets and derives the time scale from whether that list is
 * empty. Opening, closing and clearing change the list first, then apply the scale.
 */
#include "game/core/PauseRegistry.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace game {

namespace {

struct Entry {
  PauseRegistry::Ticket ticket;
  std::string source;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// Raised before use, so the first ticket is 1, not kNoTicket. Clear leaves the count alone, which
// keeps old tickets from matching new entries.
PauseRegistry::Ticket& LastTicket() {
  static PauseRegistry::Ticket last = PauseRegistry::kNoTicket;
  return last;
}

}  // namespace

PauseRegistry::Ticket PauseRegistry::Open(const std::string& source) {
  const Ticket ticket = ++LastTicket();
  Entries().push_back({ticket, source});
  engine::Log::Info(" -$- Will pause: " + source);
  ApplyTimeScale();
  return ticket;
}

bool PauseRegistry::Close(Ticket ticket) {
  auto& entries = Entries();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.ticket == ticket; });
  if (it == entries.end()) return false;
  // Logged before the erase destroys the entry.
  engine::Log::Info(" -$- Will unpause: " + it->source);
  entries.erase(it);
  // With tickets 1 and 2 open, closing 1 leaves the scale at 0; closing 2 sets it to 1.
  ApplyTimeScale();
  return true;
}

void PauseRegistry::Clear() {
  Entries().clear();
  ApplyTimeScale();
}

bool PauseRegistry::IsPaused() { return !Entries().empty(); }

bool PauseRegistry::IsOpen(Ticket ticket) {
  const auto& entries = Entries();
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.ticket == ticket; });
}

std::vector<std::string> PauseRegistry::OpenSources() {
  std::vector<std::string> sources;
  for (const Entry& e : Entries()) sources.push_back(e.source);
  return sources;
}

void PauseRegistry::ApplyTimeScale() { engine::Time::SetTimeScale(IsPaused() ? 0.f : 1.f); }

}  // namespace game
