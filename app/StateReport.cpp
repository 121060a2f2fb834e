/*
 * Gathers a snapshot of the running game into one ordered JSON object, section by section, for the
 * automation. Engine and scene values come first, then the map's economy, turrets and view, and
 * last the sections built by the helper classes. Whether the active scene is a map decides which
 * managers are asked at all; outside a map their values fall back to zero or empty, or the key is
 * left out.
 */
#include "app/StateReport.h"

#include <vector>

#include "app/AdsState.h"
#include "app/GameSession.h"
#include "app/BoostsState.h"
#include "app/LeaderboardState.h"
#include "app/OffersState.h"
#include "app/SkillsState.h"
#include "app/TurretScreenState.h"
#include "app/TutorialState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteManager.h"
#include "game/fleet/LevelManager.h"
#include "game/tower/DestructionStats.h"
#include "game/tower/TowerController.h"
#include "game/turrets/LaserController.h"
#include "game/ui/AiLevelManager.h"
#include "game/ui/ScreenReader.h"

namespace app {

nlohmann::ordered_json StateReport::Build(GameSession& session) {
  using nlohmann::ordered_json;
  engine::SceneManager& scenes = session.engine().scenes();
  const engine::Scene& scene = scenes.GetActiveScene();
  const game::GlobalPersistData& global = game::GlobalPersistData::Instance();
  // Map scenes are those with build index 2 to 4. The test uses the active scene, so it is false
  // while the first scene is still pending.
  const bool inMap = scene.buildIndex() >= 2 && scene.buildIndex() <= 4;

  ordered_json s;
  // Before the first frame nothing is loaded yet: name the scene the app starts in.
  const auto pending = scene.buildIndex() < 0 ? scenes.PendingBuildIndex() : std::nullopt;
  // With an active index of -1 and a pending index of 2, both scene and buildIndex describe scene
  // 2. When nothing is pending either, the active scene's own values are reported.
  s["scene"] = pending ? scenes.SceneName(*pending) : scene.name();
  s["buildIndex"] = pending ? *pending : scene.buildIndex();
  s["time"] = engine::Time::timeAsDouble();
  s["timeScale"] = engine::Time::timeScale();
  s["paused"] = session.paused();
  s["money"] = global.CurrentMoney;
  s["totalEarn"] = global.TotalEarnMoney;
  s["totalSpend"] = global.TotalSpendMoney;
  game::LevelManager* levels = inMap ? game::LevelManager::Instance() : nullptr;
  s["incomeRate"] = levels ? levels->IncomeRate : 0.f;
  s["map"] = global.CurrentLevel;
  s["maxMap"] = global.MaxReachedLevel;

  // Stays an empty object outside a map or without a RemoteManager, so the key itself is always
  // there.
  ordered_json prices = ordered_json::object();
  if (game::RemoteManager* remote = inMap ? game::RemoteManager::Instance() : nullptr) {
    prices["addTurret"] = remote->LaserUpgradeCost;
    prices["addRoute"] = remote->RouteUpgradeCost;
    prices["merge"] = remote->MergeUpgradeCost;
    prices["income"] = remote->IncomeUpgradeCost;
    prices["nextMap"] = remote->NextMapCost;
  }
  s["prices"] = prices;

  // Holds one level per turret. Empty references are skipped, so it can be shorter than the
  // manager's list.
  ordered_json roster = ordered_json::array();
  if (levels)
    for (const auto& t : levels->AllLasersInGame)
      if (t) roster.push_back(t->LaserLevel);
  s["turrets"] = roster;
  s["routes"] = inMap ? game::LevelPersistData::Instance().RouteCount : 0.f;
  // Watching a rival: its staged turrets and routes.
  if (game::AiLevelManager* rival = inMap ? nullptr : game::AiLevelManager::Instance()) {
    // The roster is still empty here, because levels is null outside a map; the rival's turrets do
    // not mix with the player's.
    for (const auto& t : rival->AllLasersInGame)
      if (t) roster.push_back(t->LaserLevel);
    // The assignment above stored a copy of the roster, so it has to be stored again after the
    // loop.
    s["turrets"] = roster;
    s["routes"] = rival->routeCounter();
  }
  s["bricksBroken"] = session.stats().bricksBroken();
  s["coinsSpawned"] = game::DestructionStats::coinsSpawned();
  ordered_json pools = ordered_json::object();
  // Pools are keyed by name, so if two shared a name, the later one would replace the earlier.
  for (const auto& pool : game::DestructionStats::pools())
    pools[pool.name] = ordered_json{{"free", pool.free}, {"handedOut", pool.handedOut}};
  s["pools"] = pools;
  // What drags and pinches change: the tower's turn about the vertical axis and where the camera stands.
  if (game::TowerController* tower = inMap ? scenes.FindObjectOfType<game::TowerController>() : nullptr) {
    // The view key is missing without a tower, and its camera entry is missing when the tower has
    // no camera.
    ordered_json view;
    view["towerTurn"] = tower->transform().eulerAngles().y;
    if (const engine::Transform* camera = tower->runnerCam()) {
      const glm::vec3 p = camera->localPosition();
      view["camera"] = ordered_json::array({p.x, p.y, p.z});
    }
    s["view"] = view;
  }
  if (inMap) s["skills"] = SkillsState::Build(scenes);
  if (inMap) {
    s["boosts"] = BoostsState::Boosts(scenes);
    s["popups"] = BoostsState::PopUps(scenes);
  }
  // From here on the sections are written in every scene, not just in maps.
  s["hud"] = VisibleTexts();
  s["open"] = OpenPanels();
  s["ads"] = AdsState::Build();
  s["offers"] = OffersState::Build();
  s["turretScreen"] = TurretScreenState::Build();
  s["tutorial"] = TutorialState::Build();
  s["leaderboard"] = LeaderboardState::Build();
  return s;
}

// Every label a player can read now, by its object's name (the first of a name wins).
nlohmann::ordered_json StateReport::VisibleTexts() {
  nlohmann::ordered_json hud = nlohmann::ordered_json::object();
  for (auto& [name, text] : game::ScreenReader::VisibleTexts())
    if (!hud.contains(name)) hud[name] = text;
  return hud;
}

nlohmann::ordered_json StateReport::OpenPanels() { return game::ScreenReader::OpenPanels(); }

}  // namespace app
