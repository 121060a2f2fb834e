#include "content/SpectatorScene.h"

#include "content/destruction/DestructionContent.h"
#include "content/fleet/CarrierTemplate.h"
#include "content/fleet/FleetContent.h"
#include "content/fleet/FleetTuning.h"
#include "content/fleet/RouteContent.h"
#include "content/skills/BoostHudContent.h"
#include "content/tower/TowerContent.h"
#include "content/tower/TowerFloorTemplate.h"
#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "content/ui/LeaderboardNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlatformController.h"
#include "game/ui/AiLevelManager.h"

namespace content {
namespace {

template <class T>
engine::Ref<T> RefOf(T& c) {
  return c.RefTo(&c);
}

// A shared, non-owning handle on the one floor template.
std::shared_ptr<const engine::Prefab> Floor() {
  return std::shared_ptr<const engine::Prefab>(&TowerFloorTemplate::Get(), [](const engine::Prefab*) {});
}

}  // namespace

// The rival's tower and staged turrets, the rival's name and level over it, and the way back.
void SpectatorScene::Build(engine::Scene& scene) {
  scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  engine::GameObject& canvas = scene.CreateObject("SpectatorCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;

  engine::Image& banner = HudWidgets::Panel(canvas, "spectator_banner",
                                            engine::Sprite::Pill("spectator_banner", HudStyle::kPill), {0.5f, 1.f},
                                            {0.f, -24.f}, {400.f, 110.f}, false);
  engine::Text& name = HudWidgets::Label(banner.gameObject(), "spectator_name", "", 36.f, {16.f, 50.f}, {-16.f, -8.f});
  name.color = HudStyle::kGold;
  engine::Text& level = HudWidgets::Label(banner.gameObject(), "spectator_level", "", 28.f, {16.f, 8.f}, {-16.f, -60.f});

  engine::Button& back = HudWidgets::PushButton(canvas, "spectator_back",
                                                engine::Sprite::Button("spectator_back", HudStyle::kBackTeal, 24.f),
                                                {0.5f, 0.f}, {0.f, 40.f}, {240.f, 86.f});
  HudWidgets::Label(back.gameObject(), "spectator_back_label", "BACK", 36.f, {12.f, 14.f}, {-12.f, -10.f});

  engine::Image& fade = engine::RectTransform::Create(canvas, "spectator_fade")
                            .Stretch()
                            .gameObject()
                            .AddComponent<engine::Image>(engine::Sprite{"spectator_fade", engine::Colors::Black});

  TowerContent::Build(scene);
  RouteContent::Build(scene);
  FleetContent::BuildBulletPool(scene);
  // The breaks show their bursts and coins as on a map; nothing here pays.
  auto& props = scene.CreateObject("Platform");
  auto& rope = props.CreateChild("RopeHolder");
  auto& shredder = props.CreateChild("ShredderHolder");
  props.AddComponent<game::PlatformController>(rope.ref(), shredder.ref());
  DestructionContent::Build(scene, rope, shredder, BoostHudContent::RopeReader(nullptr));  // no skill counter here

  // After the routes, so that they are built before it adds the rival's turns; the tower asks
  // it for the rival's floors at its first frame.
  game::AiLevelManager::References refs;
  refs.laserController = CarrierTemplate::Get();
  refs.nameText = RefOf(name);
  refs.levelText = RefOf(level);
  refs.names = LeaderboardNames::Rivals();
  refs.fadePanel = RefOf(fade);
  refs.towerFloors = {Floor(), Floor(), Floor()};
  engine::GameObject& manager = scene.CreateObject("AiLevelManager");
  manager.transform().SetLocalPosition(glm::vec3(0.f, FleetTuning::kRouteHeight, FleetTuning::kRouteRadius));
  game::AiLevelManager& ai = manager.AddComponent<game::AiLevelManager>(std::move(refs));
  const engine::Ref<game::AiLevelManager> aiRef = RefOf(ai);
  back.onClick.AddListener([aiRef] {
    if (aiRef) aiRef->BackToLastLevel();
  });
}

}  // namespace content
