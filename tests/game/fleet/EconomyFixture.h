/*
 * Turns a MapSetup into saved files and preferences, runs the game up to the map scene, and then
 * lets a test drive it frame by frame. The order is strict: record files are written before
 * Start(), the turret list after it but before the map loads, and the probe subscribes last, one
 * frame ahead of the map. Tests act through the static shortcuts to the game's managers and read
 * the result from the probe's counters and from Money(). On the way out the probe goes before the
 * game does.
 */
#pragma once
// The whole game headless on a map set up from saved records: its number, its turrets, its
// level record and the money. A probe hears the economy's channels from the map's first frame.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/boosts/GodController.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/RemoteManager.h"
#include "game/core/SkillSettings.h"
#include "game/fleet/IncrementalManager.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/LaserController.h"
#include "game/turrets/LaserMovementController.h"
#include "support/GameFixture.h"

namespace test {

// Records what the economy's channels carried, with the game time of each raise.
class EconomyProbe {
 public:
  // Each subscription is a pair of this object and one method. Every channel added here needs the
  // matching line in the destructor.
  EconomyProbe() {
    using game::EventManager;
    EventManager::OnIncomeChange.Subscribe(this, &EconomyProbe::IncomeChange);
    EventManager::OnIncrementalUpgrade.Subscribe(this, &EconomyProbe::Upgrade);
    EventManager::OnMergeButtonActive.Subscribe(this, &EconomyProbe::MergeButton);
    EventManager::OnFirstTimeMergeStart.Subscribe(this, &EconomyProbe::FirstTimeMerge);
    EventManager::OnPlayerRankUp.Subscribe(this, &EconomyProbe::RankUp);
    EventManager::OnTurretCanvasGetNewTurret.Subscribe(this, &EconomyProbe::NewTurret);
    EventManager::OnReachedTurret.Subscribe(this, &EconomyProbe::ReachedTurret);
    EventManager::OnMouseInput.Subscribe(this, &EconomyProbe::MouseInput);
    EventManager::OnTutoClick.Subscribe(this, &EconomyProbe::TutoClick);
    EventManager::OnBrickParticlePlayer.Subscribe(this, &EconomyProbe::BrickBroken);
  }
  // The channels are static and outlive the probe. A subscription left behind would make a later
  // raise call into a destroyed object.
  ~EconomyProbe() {
    using game::EventManager;
    EventManager::OnIncomeChange.Unsubscribe(this, &EconomyProbe::IncomeChange);
    EventManager::OnIncrementalUpgrade.Unsubscribe(this, &EconomyProbe::Upgrade);
    EventManager::OnMergeButtonActive.Unsubscribe(this, &EconomyProbe::MergeButton);
    EventManager::OnFirstTimeMergeStart.Unsubscribe(this, &EconomyProbe::FirstTimeMerge);
    EventManager::OnPlayerRankUp.Unsubscribe(this, &EconomyProbe::RankUp);
    EventManager::OnTurretCanvasGetNewTurret.Unsubscribe(this, &EconomyProbe::NewTurret);
    EventManager::OnReachedTurret.Unsubscribe(this, &EconomyProbe::ReachedTurret);
    EventManager::OnMouseInput.Unsubscribe(this, &EconomyProbe::MouseInput);
    EventManager::OnTutoClick.Unsubscribe(this, &EconomyProbe::TutoClick);
    EventManager::OnBrickParticlePlayer.Unsubscribe(this, &EconomyProbe::BrickBroken);
  }
  // Subscriptions are tied to the object's address. A copy would hear nothing, yet its destructor
  // would still try to unsubscribe.
  EconomyProbe(const EconomyProbe&) = delete;
  EconomyProbe& operator=(const EconomyProbe&) = delete;

  // Goes up on every raise of the channel, which covers the income step and also the pay for a
  // tapped brick through IncomeWithPlayerClick().
  int incomeChanges = 0;
  int upgrades = 0;
  int firstTimeMerges = 0;
  int tutoClicks = 0;
  // One entry for each raise, holding the active flag first and the route lock second, so a test
  // can check the order of changes as well as the last state.
  std::vector<std::pair<bool, bool>> mergeButton;
  std::vector<int> rankUps, newTurrets, reachedTurrets;
  std::vector<std::pair<bool, double>> mouseInputs;  // (value, game time)
  std::vector<float> brickLevels;                    // level value of every break

  int MouseInputs(bool value) const {
    return static_cast<int>(
        std::count_if(mouseInputs.begin(), mouseInputs.end(), [value](const auto& m) { return m.first == value; }));
  }

 private:
  void IncomeChange() { ++incomeChanges; }
  void Upgrade() { ++upgrades; }
  void MergeButton(bool active, bool routeLock) { mergeButton.emplace_back(active, routeLock); }
  void FirstTimeMerge() { ++firstTimeMerges; }
  void RankUp(int places) { rankUps.push_back(places); }
  void NewTurret(int level) { newTurrets.push_back(level); }
  void ReachedTurret(int level) { reachedTurrets.push_back(level); }
  // The time is taken at the moment of the raise, so tests can measure the gap between two inputs.
  void MouseInput(bool value) { mouseInputs.emplace_back(value, engine::Time::time()); }
  void TutoClick() { ++tutoClicks; }
  // Only the level is kept. It tells who broke the brick: turrets pass their own level, a tap
  // passes 0.
  void BrickBroken(glm::vec3, const engine::Material*, glm::vec3, float level) { brickLevels.push_back(level); }
};

// A map as the saved records describe it.
struct MapSetup {
  int map = 1;
  std::vector<int> turrets{1};
  std::string levelRecord;  // JSON fields of the map's level record ("" = a first visit)
  float money = 0;
  // Only a value above map has an effect, because LaunchMap() takes the larger of the two.
  int maxReachedLevel = 0;  // 0 = the map itself
  std::string remoteConfig; // JSON of key -> text
};

class EconomyFixture : public GameFixture {
 protected:
  void LaunchMap(const MapSetup& setup) {
    // The highest map reached can never be below the current one. Map 3 with the default 0 gives
    // 3, and map 2 with 5 gives 5.
    const int maxReached = std::max(setup.map, setup.maxReachedLevel);
    folder.Write("Global Persist Data", "{\"CurrentLevel\":" + std::to_string(setup.map) +
                                            ",\"MaxReachedLevel\":" + std::to_string(maxReached) +
                                            ",\"CurrentMoney\":" + std::to_string(setup.money) + "}");
    // An empty text writes no file at all, which the game takes as a first visit. A test may also
    // write records for other maps before the launch, and these lines leave them alone as long as
    // the numbers differ.
    if (!setup.levelRecord.empty()) folder.Write(std::to_string(setup.map), setup.levelRecord);
    if (!setup.remoteConfig.empty()) folder.Write("remote_config.json", setup.remoteConfig);
    // Drops the probe of an earlier launch in the same test, so it does not go on counting while
    // the new game starts.
    probe.reset();
    Start();
    engine::PreferenceForms::SetIntArray("LevelList" + std::to_string(setup.map), setup.turrets);
    // Stops one frame short of the map. The first income step is paid in the map's very first
    // frame, and a probe created after that frame would miss it.
    session->Frames(kFramesToMap - 1);
    probe = std::make_unique<EconomyProbe>();  // the map scene's first frame comes next
    session->Frames(1);
  }
  void TearDown() override {
    // The probe unsubscribes while the game is still up. The base class takes the game down
    // afterwards.
    probe.reset();
    GameFixture::TearDown();
  }

  // Plays until the next income step has been paid.
  bool RunToIncomeStep() {
    // Waits for the counter to rise above its present value. Steps come slightly more than a
    // second apart, so 1.5 seconds covers one, and false means that none came. A paid tap raises
    // the same counter and ends the wait too.
    const int before = probe->incomeChanges;
    return RunUntil([&] { return probe->incomeChanges > before; }, 1.5);
  }

  // These shortcuts dereference the live instance, so they may be called only after a launch has
  // reached the map.
  static game::LevelManager& Roster() { return *game::LevelManager::Instance(); }
  static game::GodController& God() { return *game::GodController::Instance(); }
  static game::RemoteManager& Remote() { return *game::RemoteManager::Instance(); }
  static game::IncrementalManager& Upgrades() {
    // Searched for again on each call, so no pointer is kept from one launch to the next.
    return *engine::SceneManager::Get().FindObjectOfType<game::IncrementalManager>();
  }
  static game::GlobalPersistData& Global() { return game::GlobalPersistData::Instance(); }
  static game::LevelPersistData& Level() { return game::LevelPersistData::Instance(); }
  static float Money() { return Global().CurrentMoney; }

  static std::vector<int> LevelsInPlay() {
    std::vector<int> levels;
    // Copies the levels in roster order, so a test can compare both the content and the order with
    // a plain list.
    for (auto& t : Roster().AllLasersInGame) levels.push_back(t->LaserLevel);
    return levels;
  }
  static game::LaserController& Turret(size_t i) { return *Roster().AllLasersInGame.at(i); }

  static game::SkillSettings Skill(game::SkillSettings::SkillTypes type) {
    return game::SkillSettings::Make("TestSkill", type, {});
  }

  // The brick a press at this point of the reference screen would take, if any.
  engine::Collider* BrickUnder(glm::vec2 referencePoint) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(session->ToScreen(referencePoint));
    engine::RaycastHit hit;
    // The mask holds only the brick layer, so anything on another layer in front of the tower does
    // not stop the ray. A miss within 100 units gives null, the same as having no camera.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 100.f, engine::LayerMask::Bit(game::PhysicsLayers::kBrick))) return nullptr;
    return hit.collider;
  }

  static int CountRoots(const std::string& name) {
    int n = 0;
    // Looks at top-level objects only. Those already marked destroyed are skipped, since they can
    // still be in the list.
    for (auto& root : engine::SceneManager::Get().GetActiveScene().roots())
      if (root->name() == name && !root->IsDestroyed()) ++n;
    return n;
  }

  // The middle of the screen looks at the tower's face; the top corner at the sky.
  static constexpr glm::vec2 kOnTower{270.f, 480.f};
  static constexpr glm::vec2 kOnSky{20.f, 20.f};

  std::unique_ptr<EconomyProbe> probe;
};

}  // namespace test
