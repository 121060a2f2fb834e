/*
 * Runs a map's session: it starts analytics, converts an old save, raises the game start on the
 * first press, saves periodically and moves between maps. Awake sets up the timers and the
 * once-per-map start event; Start then adds up the income of the other maps. Periodic saves,
 * pauses, quits and map changes all go through SavePass, which ends in ProgressSave. A map change
 * first checks that no merge is running, then saves the map being left, and only then switches the
 * level and loads a scene.
 */
#include "game/core/GameManager.h"

#include <climits>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/PauseRegistry.h"
#include "game/core/PersistData.h"
#include "game/core/PressInput.h"
#include "game/core/ProgressSave.h"
#include "game/core/RemoteManager.h"
#include "game/core/Wallet.h"
#include "game/publisher/AppEventSdk.h"
#include "game/publisher/AnalyticsSdk.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/Params.h"
#include "game/publisher/RemoteConfig.h"

namespace game {
namespace {
// SavePass counts 10 seconds per periodic pass and SendTimeSpentEvent 2 minutes per call, so each
// period must change together with its increment.
constexpr float kSavePeriod = 10.f;
constexpr float kPlayTimePeriod = 120.f;
const char* const kLeaderBoardScene = "LeaderBoardScene";

// Money goes to analytics as a whole number while it fits one, else as its text.
void SetMoney(Params& p, std::string_view key, float value) {
  // Converting a float outside int's range is undefined, so the range is tested first. NaN fails
  // the comparison and goes out as text.
  if (value < 2147483648.f && value > -2147483649.f)
    p.Set(key, static_cast<int>(value));
  else
    p.Set(key, FormatReal(value));
}
}  // namespace

void GameManager::Awake() {
  // A freeze never carries over from the scene whose panel caused it.
  PauseRegistry::Clear();
  GlobalPersistData& global = GlobalPersistData::Instance();
  const int level = global.CurrentLevel;
  Params parameters = Params::New();
  parameters.Set("totalEarnings", FormatReal(global.CurrentMoney));

  LevelPersistData::Instance().Save();  // creates the map's file on its first visit

  const std::string startKey = std::to_string(level) + "_LevelStart";
  // The flag is stored per map, so reloading a map neither multiplies SpecialTurretMoney nor
  // reports the start again.
  if (!engine::PreferenceForms::GetBool(startKey, false)) {
    engine::PreferenceForms::SetBool(startKey, true);
    if (level != 1) {
      const float m = RemoteConfig::GetInstance().GetFloat("NextLevel_Income_Multiplier", 5);
      // With the fallback multiplier 5, the first visit to map 3 multiplies the stored value by 5
      // * 5 = 25.
      global.SpecialTurretMoney *= std::pow(m, static_cast<float>(level - 1));
    }
    // Level and parameters are captured by value, so the delayed event reports the money held at
    // Awake.
    WaitAndAction(1.f, [level, parameters] { Orvix::LevelStarted(level, parameters); });
  }

  engine::Time::SetTargetFrameRate(60);
  InvokeRepeating(kPlayTimePeriod, kPlayTimePeriod, [this] { SendTimeSpentEvent(); });
  // This first call starts the repeating save; SaveGame keeps it going from there.
  WaitAndAction(kSavePeriod, [this] { SaveGame(false); });
}

void GameManager::Start() {
  InitializeAnalytics();
  ConvertLegacySave();
  SumOtherLevelsIncome();
}

void GameManager::InitializeAnalytics() {
  if (engine::PlatformProfile::Current() == engine::PlatformKind::IOS) {
    // Every answer, granted or not, starts the analytics SDK.
    AnalyticsSdk::RequestTrackingAuthorization([](TrackingStatus) { AnalyticsSdk::Initialize(); });
  } else {
    AnalyticsSdk::Initialize();
  }
}

void GameManager::ConvertLegacySave() {
  const std::string path = engine::DataFolder::FilePath(PersistData::kFileName);
  if (!engine::RecordFile::Exists(path) || engine::PreferenceForms::GetBool("IsApologized", false)) return;
  PersistData legacy;
  PersistData::ReadFile(path, legacy);
  if (legacy.TotalEarnMoney > 0) {
    Wallet::Credit(legacy.TotalEarnMoney, "Old save's earnings");
    // Saved before the old file goes, so a crash cannot lose the credit.
    GlobalPersistData::Instance().Save();
    EventManager::OnApologized.Raise(legacy.TotalEarnMoney);
    engine::PreferenceForms::SetBool("IsApologized", true);
  }
  // Also reached when the old file held no earnings; it is then removed without a credit or an
  // event.
  engine::RecordFile::Delete(path);
}

// Adds to OtherLevelsIncomeRate without resetting it, so a second call would count every map
// twice. With 4 maps reached and map 2 current, it reads maps 4, 3 and 1.
void GameManager::SumOtherLevelsIncome() {
  const GlobalPersistData& global = GlobalPersistData::Instance();
  for (int i = global.MaxReachedLevel; i >= 1; --i) {
    if (i == global.CurrentLevel) continue;
    LevelPersistData other;
    if (!LevelPersistData::ReadFile(LevelPersistData::PathFor(std::to_string(i)), other)) {
      engine::Log::Warning("No record file for bought map " + std::to_string(i) + "; its income is left out");
      continue;
    }
    // One NaN or infinite rate would spoil the whole sum, so such a rate is left out.
    if (std::isfinite(other.IncomeRate)) OtherLevelsIncomeRate += other.IncomeRate;
  }
}

void GameManager::Update() {
  // Presses over the UI neither start the game nor vibrate. On mobile each other press gives a
  // haptic tick, but OnGameStart is raised only for the first.
  if (!engine::Input::GetMouseButtonDown(0) || PressInput::IsPressOverUI()) return;
  if (engine::PlatformProfile::IsMobile()) {
    if (!_isGameStarted) {
      EventManager::OnGameStart.Raise();
      _isGameStarted = true;
    }
    engine::Haptics::Play(engine::HapticType::Light);
    return;
  }
  if (_isGameStarted) return;
  EventManager::OnGameStart.Raise();
  _isGameStarted = true;
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) SaveGame(true);
}

void GameManager::OnApplicationQuit() { SaveGame(true); }

// With false it saves and then starts a repeating routine, so a second such call would run two
// loops and count time twice. With true it saves once.
void GameManager::SaveGame(bool isQuit) {
  SavePass(isQuit);
  if (!isQuit)
    StartRoutine(kSavePeriod, [this] {
      SavePass(false);
      return kSavePeriod;
    });
}

void GameManager::SavePass(bool isQuit) {
  if (engine::SceneManager::Get().GetActiveScene().name() == kLeaderBoardScene) return;

  GlobalPersistData& global = GlobalPersistData::Instance();
  if (isQuit) {
    // Pauses and map changes pass true as well, so subscribers must not take this event to mean
    // that the process is ending.
    EventManager::OnAppQuit.Raise();
  } else {
    global.TotalSpendTime += 10;
    const int t = global.TotalSpendTime;
    // Relies on the total moving in steps of 10 to land exactly on 300, 600, 900, 1200 and 1500,
    // reported as 5 to 25 minutes.
    if (t % 300 == 0 && t >= 300 && t <= 1500 && !engine::PlatformProfile::IsEditor())
      AppEventSdk::LogEvent("Total Time Spent " + std::to_string(t / 60) + " min");
  }
  // The roster's turret list and both records in one batch: a crash leaves all or none.
  ProgressSave::CommitCurrent();
}

void GameManager::SendTimeSpentEvent() {
  GlobalPersistData& global = GlobalPersistData::Instance();
  global.TotalPlayTime += 2;
  static Params p;  // kept and refilled: one key of one kind
  p.Set("minute", static_cast<double>(global.TotalPlayTime));
  Orvix::Event("play_time", global.CurrentLevel, p);
  TransactionControl();
  engine::Resources::UnloadUnusedAssets();
}

void GameManager::TransactionControl() {
  const GlobalPersistData& global = GlobalPersistData::Instance();
  Params p = Params::New();
  p.Set("minute", static_cast<double>(global.TotalPlayTime));
  SetMoney(p, "total_earn", global.TotalEarnMoney);
  SetMoney(p, "total_spend", global.TotalSpendMoney);
  SetMoney(p, "current_money", global.CurrentMoney);
  Orvix::Event("play_transaction", global.CurrentLevel, p);
}

// --- map changes ---------------------------------------------------------------------

int GameManager::SceneAfter(int activeBuildIndex, int sceneCount) {
  // The last scene in the build is left out of the cycle: with six scenes, 2 leads to 3, 3 to 4,
  // and 4 back to 2.
  return sceneCount == activeBuildIndex + 2 ? 2 : activeBuildIndex + 1;
}

void GameManager::NextLevel() {
  GlobalPersistData& global = GlobalPersistData::Instance();
  if (global.MaxReachedLevel >= GlobalPersistData::kLastMap) {
    engine::Log::Warning("Map " + std::to_string(GlobalPersistData::kLastMap) + " is the last one; no next map to buy");
    return;
  }
  // Checked before any money is spent or level number changed, so a refused purchase costs
  // nothing.
  if (RefusedDuringMerge()) return;
  SaveGame(true);
  global.CurrentPlayerRank += engine::Random::Range(50, 100);

  RemoteManager* remote = RemoteManager::Instance();
  const float cost = remote ? remote->NextMapCost : 0.f;
  const float multiplier = remote ? remote->NextMapMultiplier : 0.f;
  Wallet::Spend(cost, "nextMap");
  // Sent before CurrentLevel changes, so the event names the map just completed.
  Orvix::LevelCompleted(global.CurrentLevel, nullptr);

  // The level record's path still names the map being left: it is saved under that map.
  LevelPersistData& leaving = LevelPersistData::Instance();
  const int leftMap = global.CurrentLevel;
  const std::string leftFile = std::filesystem::path(LevelPersistData::persistFileLocation()).filename().string();

  // The new map follows the highest one reached, not the current one: on map 2 with 4 reached, it
  // becomes 5. It must be set before MaxReachedLevel goes up, or it would be 6.
  global.CurrentLevel = global.MaxReachedLevel + 1;
  global.MaxReachedLevel += 1;
  // The purchase reaches the disk as one batch: the money paid, the map left with its rate
  // and turrets, the new map with its one turret and record, and the next map's price.
  ProgressSave::QueueIntArray("LevelList" + std::to_string(global.MaxReachedLevel), {1});
  // A cost of 1000 with multiplier 3 queues 3000, unless that exceeds the cap.
  ProgressSave::QueueFloat("Next_MapCost", std::min(cost * multiplier, RemoteManager::kPriceCap));
  LevelPersistData fresh;
  ProgressSave::QueueRecord(std::to_string(global.CurrentLevel), fresh);
  ProgressSave::Commit(leftMap, leaving, leftFile);

  // Comes after Commit, because "leaving" refers to the shared in-game record and must still hold
  // the old map's data there.
  LevelPersistData::ClearInGame();

  engine::SceneManager& scenes = engine::SceneManager::Get();
  scenes.LoadScene(SceneAfter(scenes.GetActiveScene().buildIndex(), scenes.sceneCountInBuildSettings()));
}

bool GameManager::RefusedDuringMerge() {
  // Must precede the RosterSettled check, which would otherwise read an outdated answer.
  EventManager::OnSaveGame.Raise();  // the roster says where it stands
  if (ProgressSave::RosterSettled()) return false;
  engine::Log::Warning("A merge is under way; the map can change once it is done");
  return true;
}

void GameManager::LoadPreviousLevel() {
  if (GlobalPersistData::Instance().CurrentLevel <= 1) {
    engine::Log::Warning("Already on the first map; no previous map to open");
    return;
  }
  if (RefusedDuringMerge()) return;
  // Saves while CurrentLevel still names the map being left; the level moves on the next line.
  SaveGame(true);
  LevelPersistData::LoadPreviousLevel();
  engine::SceneManager& scenes = engine::SceneManager::Get();
  const int active = scenes.GetActiveScene().buildIndex();
  // Reverses SceneAfter for a build of six scenes, where 4 wraps forward to 2. The 4 is fixed, so
  // it must follow any change in the scene count.
  scenes.LoadScene(active == 2 ? 4 : active - 1);
}

void GameManager::LoadNextLevel() {
  const GlobalPersistData& global = GlobalPersistData::Instance();
  // Only moves among maps already bought: with 3 reached, map 2 can go on but map 3 cannot.
  if (global.CurrentLevel >= global.MaxReachedLevel) {
    engine::Log::Warning("No bought map after this one; buy the next map instead");
    return;
  }
  if (RefusedDuringMerge()) return;
  SaveGame(true);
  LevelPersistData::LoadNextLevel();
  engine::SceneManager& scenes = engine::SceneManager::Get();
  scenes.LoadScene(SceneAfter(scenes.GetActiveScene().buildIndex(), scenes.sceneCountInBuildSettings()));
}

}  // namespace game
