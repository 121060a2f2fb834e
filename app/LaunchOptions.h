#pragma once
// What the command line asks for. Parse never exits: it reports errors and --help as text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/BotPolicy.h"

namespace app {

struct LaunchOptions {
  std::optional<std::string> dataDir;
  uint64_t seed = 1;
  std::string platform = "desktop";
  std::optional<std::string> remoteConfig;
  std::string ads = "available";
  bool headless = false;
  std::optional<double> seconds;
  std::optional<std::string> script;  // a file, or "-" for stdin
  bool autoplay = false;
  // Which boosts and pop-up offers the bot takes: always, never, or free (every video, but no money).
  std::string autoplayOffers = "never";
  design::BotPolicy::Kind bot = design::BotPolicy::Kind::Greedy;  // what the bot buys
  // Economy curves of a headless run: a CSV row per game minute, and a PNG plot.
  std::optional<std::string> curve;
  std::optional<std::string> plot;
  // Policies played one after the other on the same seed from a fresh start, on one plot.
  std::vector<design::BotPolicy::Kind> compare;
  std::optional<std::string> screenshot;
  bool model = false;      // the economy model's run instead of the game
  bool report = false;     // the designers' table from the model
  bool calibrate = false;  // with --model: measure the model's rates from the full game
  std::optional<std::string> record;  // the window's input written there as a script
  bool help = false;

  // Fills options from argv; on a bad flag returns the message to print (exit code 2).
  static std::optional<std::string> Parse(const std::vector<std::string>& args, LaunchOptions& out);
  static std::string Usage();
};

}  // namespace app
