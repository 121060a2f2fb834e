#pragma once
// The offer durations and periods the boosts run on, handed in by the scene from the offer
// scheduler (which sits above the boosts). A value that is not a positive number falls back
// to its default with a log line: a zero duration would divide a payout by zero.
namespace game {

struct OfferTimes {
  float autoClickUseDuration = 10;
  float incomeDisplayDuration = 30;
  float incomeDisplayPeriod = 30;
  float incomeUseDuration = 30;
  float specialTurretDisplayPeriod = 300;
  float specialTurretUseDuration = 15;

  // Every value positive and finite.
  OfferTimes Mended() const;
};

}  // namespace game
