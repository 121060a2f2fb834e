#pragma once
// What the economy model cannot compute from the rules and takes as measured from the full
// game played headless by the autoplay bot (1/60 s frames): when play starts, how often
// income steps come, how often the bot taps and decides, how long a merge and a map change
// take. The built-in values come from a calibration run (app/ModelCalibration, printed by
// `tower-idle --model --calibrate`) of 30 minutes on the built-in economy, seed 1; rerun it when
// the scene, the bot or the frame loop changes and copy its figures here.
namespace design {

struct EconomyRates {
  static constexpr int kFramesPerSecond = 60;

  int firstIncomeFrame = 3;     // the frame of the first income step on the first map
  int incomeStepFrames = 61;    // frames from one income step to the next
  int firstTapFrame = 6;        // the bot's first tap
  double tapsPerSecond = 5.59;  // paid taps: the bot aims at ten a second, not every aim finds a brick
  // Income steps that come within half a second of a tap, and so pay double (after the first tap).
  double doubledShare = 0.84;
  int decideEveryFrames = 30;   // the bot's purchase decisions
  int mergeJoinFrames = 127;    // from a paid merge to its new turret earning
  int mergeBusyFrames = 198;    // from a paid merge to the next merge (or map change) being possible
  int mapChangeFrames = 2;      // from buying a map to its first income step

  double Seconds(int frames) const { return frames / static_cast<double>(kFramesPerSecond); }
};

}  // namespace design
