/*
 * Turns the launch options into printed results: one run of the economy model, a milestone table
 * with one or two columns, or a measured comparison with the full game. Run first sets the
 * platform and the remote configuration, shared state that has to be in place before EconomyConfig
 * is read. RunModel then builds a model from it and plays the given number of seconds. Calibration
 * takes precedence over the other two modes: it plays the game in a temporary folder and feeds the
 * measured rates to a new model. When both model and report are asked for, they print in that
 * order.
 */
#include "app/ModelRunner.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "app/ModelCalibration.h"
#include "design/DesignReport.h"
#include "design/EconomyConfig.h"
#include "design/EconomyModel.h"
#include "engine/platform/PlatformProfile.h"
#include "game/publisher/RemoteConfig.h"

namespace app {
namespace {
using design::EconomyModel;

constexpr double kModelSeconds = 30 * 60;           // --model without --seconds
constexpr double kReportSeconds = 7 * 24 * 3600.0;  // --report without --seconds: a week of play

void UsePlatform(const LaunchOptions& options) {
  // When Parse gives no value for the name, the platform becomes Desktop.
  engine::PlatformProfile::Set(engine::PlatformProfile::Parse(options.platform).value_or(engine::PlatformKind::Desktop));
}

bool LoadRemote(const std::string& file, std::ostream& err) {
  game::RemoteConfig& remote = game::RemoteConfig::GetInstance();
  // Values from an earlier load are dropped first, so they cannot mix with those of this file.
  remote.Clear();
  if (!std::filesystem::exists(file) || !remote.LoadFile(file)) {
    err << "tower-idle: cannot read the remote configuration " << file << "\n";
    return false;
  }
  return true;
}

std::string Money(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

void PrintRun(const EconomyModel& model, std::ostream& out) {
  std::string turrets;
  // A level without turrets is left out: three at level 1 and one at level 4 print as "3xL1 1xL4".
  for (int level = 1; level <= EconomyModel::kTopLevel; ++level)
    if (model.turrets()[level] > 0)
      turrets += (turrets.empty() ? "" : " ") + std::to_string(model.turrets()[level]) + "xL" + std::to_string(level);
  out << "After " << design::DesignReport::Duration(model.time()) << " (" << model.time() << " s) of game time: money "
      << Money(model.money()) << ", earned " << Money(model.totalEarned()) << ", spent " << Money(model.totalSpent())
      << ", map " << model.map() << ", turrets " << turrets << ", routes " << model.routes() << ", income "
      << Money(model.incomeRate()) << "/s\n";
  out << "Purchases (" << model.purchases().size() << "):\n";
  char line[128];
  for (const design::ModelPurchase& p : model.purchases()) {
    std::snprintf(line, sizeof line, "  %12s  %9.1f s  map %2d  %-10s %16.2f\n",
                  design::DesignReport::Duration(p.time).c_str(), p.time, p.map, game::UpgradeRules::Name(p.action),
                  p.price);
    out << line;
  }
}

// The configuration is read anew at each call, so the run sees RemoteConfig as it stands at that
// moment. The report relies on this to get two different columns from the same function.
EconomyModel RunModel(double seconds, const design::EconomyRates& rates, design::BotPolicy::Kind bot) {
  EconomyModel model(design::EconomyConfig::Read(), rates, bot);
  model.Run(seconds);
  return model;
}

int Calibrate(const LaunchOptions& options, std::ostream& out) {
  // A fresh install of its own, so no saved progress or stored price of a real player counts.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tower-idle-calibration-" + std::to_string(::getpid()));
  // A folder left behind by an earlier process with the same id would bring its saved progress
  // into this run.
  std::filesystem::remove_all(folder);
  // Works on a copy: the data folder, the duration and the offers policy are replaced, while the
  // remaining options still apply to the game.
  LaunchOptions play = options;
  play.dataDir = folder.string();
  play.seconds = options.seconds.value_or(kModelSeconds);
  play.autoplayOffers = "never";
  const design::EconomyConfig config = design::EconomyConfig::Read();  // before any price is stored
  const FullGameRun full = ModelCalibration::Play(play);
  std::filesystem::remove_all(folder);
  const design::EconomyRates& r = full.rates;
  out << "Measured rates (copy into design/EconomyRates.h):\n"
      << "  firstIncomeFrame " << r.firstIncomeFrame << ", incomeStepFrames " << r.incomeStepFrames
      << ", firstTapFrame " << r.firstTapFrame << ", tapsPerSecond " << r.tapsPerSecond << ", doubledShare " << r.doubledShare << ", mergeJoinFrames " << r.mergeJoinFrames << ", mergeBusyFrames "
      << r.mergeBusyFrames << ", mapChangeFrames " << r.mapChangeFrames << "\n";
  out << "Full game: " << full.seconds << " s of game time (" << full.frozenFrames << " frames standing still), money "
      << Money(full.money) << ", earned " << Money(full.totalEarned) << ", " << full.purchases.size()
      << " purchases, bot " << full.bot.dump() << "\n";
  // Uses the configuration read before the game ran, and lasts as long as the game did, so both
  // totals cover the same time.
  EconomyModel model(config, r, options.bot);
  model.Run(full.seconds);
  // The percentage is the model's error against the game: 1100 earned by the model and 1000 by the
  // game print 10.00 %. The lower bound of 1 avoids dividing by zero when the game earned nothing.
  out << "Model with these rates: money " << Money(model.money()) << ", earned " << Money(model.totalEarned()) << " ("
      << Money(100.0 * (model.totalEarned() - full.totalEarned) / std::max(1.0, full.totalEarned)) << " %), "
      << model.purchases().size() << " purchases\n";
  // Rows pair purchases by position, up to the shorter list: 12 in the game and 10 in the model
  // give rows 0 to 9. One extra purchase on either side therefore shifts the rows after it, and
  // they may all be marked as different.
  const size_t n = std::min(model.purchases().size(), full.purchases.size());
  for (size_t i = 0; i < n; ++i) {
    const design::ModelPurchase &a = full.purchases[i], &b = model.purchases()[i];
    char line[160];
    std::snprintf(line, sizeof line, "  %3zu  game %9.1f s %-10s  model %9.1f s %-10s%s\n", i, a.time,
                  game::UpgradeRules::Name(a.action), b.time, game::UpgradeRules::Name(b.action),
                  a.action == b.action ? "" : "  <- differs");
    out << line;
  }
  return 0;
}
}  // namespace

int ModelRunner::Run(const LaunchOptions& options, std::ostream& out) {
  UsePlatform(options);
  // Without a remote file the model has to see the built-in economy. A file that cannot be read
  // ends the run with code 2 before anything goes to out.
  game::RemoteConfig::GetInstance().Clear();
  if (options.remoteConfig && !LoadRemote(*options.remoteConfig, std::cerr)) return 2;
  if (options.calibrate) return Calibrate(options, out);

  const design::EconomyRates rates;
  if (options.model) {
    out << "Economy model, " << design::BotPolicy::Name(options.bot) << " bot, " << (options.remoteConfig ? "remote configuration " + *options.remoteConfig : "built-in economy")
        << " (" << options.platform << ")\n";
    PrintRun(RunModel(options.seconds.value_or(kModelSeconds), rates, options.bot), out);
  }
  if (options.report) {
    const double seconds = options.seconds.value_or(kReportSeconds);
    // The file loaded at the start would otherwise shape the built-in column too.
    game::RemoteConfig::GetInstance().Clear();
    const EconomyModel builtIn = RunModel(seconds, rates, options.bot);
    std::vector<design::DesignReport::Column> columns{{"built-in", &builtIn}};
    // The columns hold pointers to the models, so this one is declared outside the if below: it
    // must still exist when Table reads it.
    std::optional<EconomyModel> remote;
    if (options.remoteConfig) {
      // Loaded again, because the clear above dropped it.
      LoadRemote(*options.remoteConfig, std::cerr);
      remote.emplace(RunModel(seconds, rates, options.bot));
      columns.push_back({std::filesystem::path(*options.remoteConfig).filename().string(), &*remote});
    }
    out << "Economy report: time of game play (" << design::BotPolicy::Name(options.bot) << " bot, economy model) to each milestone within "
        << design::DesignReport::Duration(seconds) << "; platform " << options.platform << "\n"
        << design::DesignReport::Table(columns);
  }
  return 0;
}

}  // namespace app
