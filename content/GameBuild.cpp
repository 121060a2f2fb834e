/*
 * Registers four groups of content resources, then returns the scene table; its builders are only
 * handed over here, not run.
 */
#include "content/GameBuild.h"

#include "content/MapScene.h"
#include "content/fleet/FleetContent.h"
#include "content/SpectatorScene.h"
#include "content/StartScenes.h"
#include "content/boosts/UiTurretModels.h"
#include "content/skills/SkillRecords.h"
#include "content/ui/TurretScreenContent.h"

namespace content {

std::vector<engine::SceneDefinition> GameBuild() {
  FleetContent::RegisterResources();
  TurretScreenContent::RegisterResources();
  SkillRecords::RegisterResources();
  UiTurretModels::RegisterResources();
  // A row's position is its build index: LoadNextScene calls LoadScene(1) and so reaches
  // LoadingScene. Reordering rows would redirect it.
  return {
      {"InitScene", &StartScenes::BuildInit},
      {"LoadingScene", &StartScenes::BuildLoading},
      {"Level1", [](engine::Scene& s) { MapScene::Build(s); }},
      {"Level2", [](engine::Scene& s) { MapScene::Build(s); }},
      {"Level3", [](engine::Scene& s) { MapScene::Build(s); }},
      {"LeaderBoardScene", &SpectatorScene::Build},
  };
}

}  // namespace content
