#pragma once
// Plays the full game headless with the autoplay bot and notes what the economy model needs
// to follow it: every purchase with its game time, the final money, and the rates the model
// takes as measured (design::EconomyRates). The comparison test and `--model --calibrate`
// use it.
#include <nlohmann/json.hpp>
#include <vector>

#include "app/LaunchOptions.h"
#include "design/EconomyModel.h"
#include "design/EconomyRates.h"

namespace app {

struct FullGameRun {
  std::vector<design::ModelPurchase> purchases;
  double seconds = 0;  // game time at the end
  double money = 0, totalEarned = 0, totalSpent = 0;
  int map = 1;
  design::EconomyRates rates;  // as measured in this run
  int paidTaps = 0;
  int frozenFrames = 0;        // frames with the game standing still (panels, pop-ups)
  nlohmann::ordered_json bot;  // the bot's own report
};

class ModelCalibration {
 public:
  // Plays options.seconds (default 30 minutes) of frames with the bot on options' policy and offers.
  static FullGameRun Play(const LaunchOptions& options);
};

}  // namespace app
