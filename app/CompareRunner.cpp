/*
 * Plays the chosen bot policies in turn, each with its own session, data folder and economy curve,
 * then hands the curves to CurveFiles together. The output paths are probed before the first
 * session starts. The launch options are copied per policy with just the folder and the bot
 * replaced, so seed, length and offers are the same in each run. The curves live outside the loop
 * because they are written after the sessions have ended.
 */
#include "app/CompareRunner.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>

#include "app/AutoplayBot.h"
#include "app/CurveFiles.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "design/EconomyCurve.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace app {
namespace {
// A fresh folder under the system's temporary directory, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tower-idle-compare-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so the pattern has to be a writable string. If it
    // fails, _path stays empty, which Run tests for.
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!_path.empty()) std::filesystem::remove_all(_path, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};
}  // namespace

int CompareRunner::Run(const LaunchOptions& options) {
  if (auto error = CurveFiles::Check(options)) {
    engine::Log::Error(*error);
    return 2;
  }
  // The runs start fresh, but read the remote config the player's folder would give them.
  LaunchOptions base = options;
  if (!base.remoteConfig) {
    const std::filesystem::path own = engine::DataFolder::Path() / "remote_config.json";
    if (std::filesystem::exists(own)) base.remoteConfig = own.string();
  }
  std::deque<design::EconomyCurve> curves;
  for (design::BotPolicy::Kind policy : options.compare) {
    // A stop leaves the remaining policies unplayed; the curves gathered so far still go to Write
    // below.
    if (HeadlessRunner::StopRequested()) break;
    ScratchFolder folder;
    if (folder.path().empty()) {
      engine::Log::Error("Cannot make a folder for the " + std::string(design::BotPolicy::Name(policy)) + " run");
      return 2;
    }
    LaunchOptions run = base;
    run.dataDir = folder.path().string();
    run.bot = policy;
    std::cout << "Policy " << design::BotPolicy::Name(policy) << ":\n";
    {
      // The inner block destroys the session before folder goes, so the session does not outlive
      // its data folder.
      GameSession session(run);
      session.SetStopCheck(HeadlessRunner::StopRequested);
      AutoplayBot bot(AutoplayBot::ParseOffers(run.autoplayOffers), policy);
      // Growing a deque at its end leaves its elements where they are, so references to earlier
      // curves stay valid.
      design::EconomyCurve& curve = curves.emplace_back(design::BotPolicy::Name(policy));
      HeadlessRunner::HookUp(session, &bot, &curve);
      const double seconds = HeadlessRunner::PlayTimed(session, run);
      HeadlessRunner::Read(curve, &bot);
      HeadlessRunner::PrintSummary(session, seconds, &bot);
      session.Quit();
    }
  }
  // The player's own folder again, for whatever the process does next.
  engine::DataFolder::SetPath(options.dataDir ? std::filesystem::path(*options.dataDir) : std::filesystem::path());
  std::vector<const design::EconomyCurve*> drawn;
  for (const design::EconomyCurve& curve : curves) drawn.push_back(&curve);
  if (auto error = CurveFiles::Write(options, drawn)) {
    engine::Log::Error(*error);
    return 2;
  }
  return 0;
}

}  // namespace app
