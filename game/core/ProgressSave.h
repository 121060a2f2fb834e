#pragma once
// The player's progress written as one consistent state: the map's turret list, the level
// record, the global record and the preference changes that go with them (a new price, the
// next map's turret list) reach the disk together or not at all (engine SaveBatch). Every
// save goes through here, so a crash at any moment leaves money spent exactly for the
// upgrades and maps present, and as many saved turrets as LaserCount counts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SaveBatch.h"

namespace game {

class LevelPersistData;

// The turrets of the map as a save must see them: a merge under way counts as done.
struct SavedRoster {
  std::vector<int> levels;     // non-special turrets, in roster order
  float laserCountChange = 0;  // what the running merge will still take off LaserCount
};

class ProgressSave {
 public:
  // The roster's answer to OnSaveGame, which every commit raises first; it stands for the
  // map until the roster leaves (ForgetRoster).
  // Copied into the roster kept from the last save, whose room it reuses.
  static void QueueRoster(const SavedRoster& roster) {
    if (_roster)
      *_roster = roster;
    else
      _roster = roster;
  }
  static void ForgetRoster() { _roster.reset(); }
  // False while a merge holds three turrets out of the roster: what the map would store
  // on leaving now (its rate, its turrets) is not its real state.
  static bool RosterSettled() { return !_roster || _roster->laserCountChange == 0; }

  // A preference, or another map's record, written with the next commit rather than at once.
  static void QueueFloat(std::string_view key, float value) { _pending.Float(key, value); }
  static void QueueIntArray(std::string_view key, const std::vector<int>& values);
  static void QueueRecord(const std::string& fileName, LevelPersistData& record);

  // Asks the roster for its turrets (OnSaveGame), then commits the map being played: its
  // turret list, its record under the path it was last looked up for, the global record
  // and everything queued.
  static bool CommitCurrent();
  // The same for a given map's turret list and level record, without asking the roster
  // again (a map change, after the save pass that asked).
  static bool Commit(int turretMap, const LevelPersistData& level, std::string_view levelFile);

 private:
  static inline std::optional<SavedRoster> _roster;
  // What is queued, and then the commit itself: one batch for every save keeps its room.
  static inline engine::SaveBatch _pending;
  static inline std::string _key;
};

}  // namespace game
