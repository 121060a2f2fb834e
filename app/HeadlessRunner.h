#pragma once
// Runs the game without a window: a script, a timed run, or both, then the quit path.
#include "app/LaunchOptions.h"

namespace design {
class EconomyCurve;
}

namespace app {

class AutoplayBot;
class GameSession;

class HeadlessRunner {
 public:
  // The process exit code: 0, or 1 when a script command failed.
  static int Run(const LaunchOptions& options);
  // Set by SIGINT/SIGTERM: the run stops at the next frame and quits through the save path.
  static void RequestStop();
  static bool StopRequested();

  // Plays the timed part of a run: --seconds (default 30) of frames, until a stop or quit.
  static double PlayTimed(GameSession& session, const LaunchOptions& options);
  // The before-frame hook: the bot's play, if any, then the curve's reading, if any.
  static void HookUp(GameSession& session, AutoplayBot* bot, design::EconomyCurve* curve);
  // One reading of the game for the curve, with the bot's counts (none without a bot); also
  // taken once after the last frame, so a run of whole minutes ends on its last minute's row.
  static void Read(design::EconomyCurve& curve, const AutoplayBot* bot);
  // What a demo run did, on stdout.
  static void PrintSummary(GameSession& session, double seconds, const AutoplayBot* bot);
};

}  // namespace app
