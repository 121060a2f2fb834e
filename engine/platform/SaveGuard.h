#pragma once
// Whether this run may write save files. A save file that exists but cannot be read (an I/O
// error, a permission left by another user) is not known to be damaged: writing beside it
// could bury the player's progress under a fresh start. Saving is then suspended for the
// rest of the run, with the reason logged once, and every file is left as it was.
#include <string>
#include <string_view>

namespace engine {

class SaveGuard {
 public:
  static bool IsSuspended() { return !_reason.empty(); }
  static const std::string& Reason() { return _reason; }
  // Logs the reason as an error the first time; later reasons are only kept in the log.
  static void Suspend(std::string_view reason);
  // A new run (and each test) starts with saving allowed.
  static void Reset() { _reason.clear(); }

 private:
  static inline std::string _reason;
};

}  // namespace engine
