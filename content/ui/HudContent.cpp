/*
 * Assembles the whole HUD of a scene and wires its buttons. Several builders fill one shared
 * InGameUIManager::References as they add widgets to the canvas, and the finished set is moved
 * into the InGameUIManager on the money pill. After that, the scene's button listeners and the
 * leaderboard, which both need the HUD's references, can be set up. The order of the calls decides
 * what is drawn on top and also which references are ready for later builders.
 */
#include "content/ui/HudContent.h"

#include "content/boosts/BoostPanelContent.h"
#include "content/boosts/PopUpContent.h"
#include "content/ui/EndGameContent.h"
#include "content/skills/BoostHudContent.h"
#include "content/skills/SkillPanelContent.h"
#include "content/ui/HudIncomePanel.h"
#include "content/ui/HudOverlays.h"
#include "content/ui/HudSideControls.h"
#include "content/ui/HudTopBar.h"
#include "content/ui/HudUpgradePanel.h"
#include "content/ui/LeaderboardContent.h"
#include "content/ui/SettingsScreenContent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/boosts/BoostManager.h"
#include "game/fleet/IncrementalManager.h"
#include "game/ui/InGameUIManager.h"

namespace content {
namespace {

using game::IncrementalManager;
using game::InGameUIManager;

// The paid upgrades go straight to the scene's IncrementalManager, found at the press.
void BindUpgrade(const engine::Ref<engine::Button>& button, void (IncrementalManager::*upgrade)(bool)) {
  // The listener keeps just the method pointer, so it holds no manager that could go stale; a
  // press with no manager in the scene does nothing. The button reference is used at once and must
  // already be filled.
  button->onClick.AddListener([upgrade] {
    if (auto* upgrades = engine::SceneManager::Get().FindObjectOfType<IncrementalManager>())
      (upgrades->*upgrade)(false);
  });
}

// The bindings a scene makes on the HUD's buttons (the HUD adds its own when enabled).
void BindSceneButtons(InGameUIManager& hud, const HudIncomePanel::Arrows& arrows, engine::Button& vibration,
                      const HudOverlays::Buttons& overlays) {
  // Read back from the component, because Build has moved its own set into it by now.
  const InGameUIManager::References& refs = hud.references();
  const engine::Ref<InGameUIManager> h = hud.RefTo(&hud);
  BindUpgrade(refs.addLaserButton, &IncrementalManager::IncreaseLaserCount);
  BindUpgrade(refs.addRouteButton, &IncrementalManager::AddRoute);
  BindUpgrade(refs.mergeButton, &IncrementalManager::Merge);
  BindUpgrade(refs.incomeButton, &IncrementalManager::IncreaseIncome);
  refs.openTurretCanvasButton->onClick.AddListener([h] {
    if (h) h->OpenTurretCanvas();
  });
  vibration.onClick.AddListener([h] {
    if (h) h->SetVibration();
  });
  overlays.apologyClaim->onClick.AddListener([h] {
    if (h) h->ApologizeClaimButtonClick();
  });

  // One arrow at a time: down opens the rows, up closes them.
  engine::Ref<engine::GameObject> down = arrows.down->gameObject().ref(), up = arrows.up->gameObject().ref();
  // Each arrow hides itself and shows its counterpart, so a tap swaps them. This relies on the
  // panel starting with the up arrow switched off.
  arrows.down->onClick.AddListener([h, down, up] {
    if (h) h->OnClickDropdownIncomeRate("down");
    if (down) down->SetActive(false);
    if (up) up->SetActive(true);
  });
  arrows.up->onClick.AddListener([h, down, up] {
    if (h) h->OnClickDropdownIncomeRate("up");
    if (up) up->SetActive(false);
    if (down) down->SetActive(true);
  });

  // The backdrop's parent is the whole leaderboard panel. Hiding the backdrop alone would leave
  // the rest of the panel on screen.
  engine::Ref<engine::GameObject> leaderboard(overlays.leaderboardBackdrop->transform().parent()->gameObject().ref());
  overlays.leaderboardBackdrop->onClick.AddListener([leaderboard] {
    if (leaderboard) leaderboard->SetActive(false);
  });
}

}  // namespace

game::BoostUiManager& HudContent::Build(engine::Scene& scene) {
  scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

  engine::GameObject& canvas = scene.CreateObject("HudCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;

  // Passed by reference from builder to builder; it must be complete before the move into the HUD
  // component further down.
  InGameUIManager::References refs;
  // Drawing order: panels first, the pop-ups over them last.
  const HudIncomePanel::Arrows arrows = HudIncomePanel::Build(canvas, refs);
  engine::GameObject& money = HudTopBar::Build(canvas, refs);
  engine::Button& vibration = HudSideControls::Build(canvas, refs);
  HudUpgradePanel::Build(canvas, refs);
  const HudOverlays::Buttons overlays = HudOverlays::Build(canvas, refs);
  EndGameContent::Build(canvas);
  game::BoostUiManager& boostHud = BoostHudContent::Build(canvas);
  // Built before the skill panel and the pop-ups because both take something from it.
  game::BoostManager& boosts = BoostPanelContent::Build(canvas);
  // GetChild(0) depends on the order of children under the boost manager's object: putting another
  // child first would hand the skill panel a different object. refs.incrementalsObj is read here
  // too, so the builder that fills it has to run earlier.
  SkillPanelContent::Build(canvas, {refs.incrementalsObj, boosts.transform().GetChild(0).gameObject().ref()});
  refs.popUpBlackPanel = PopUpContent::Build(canvas, refs.incrementalsObj, boosts);

  // On the money pill: its animator is the one "MoneyFade" plays on.
  InGameUIManager& hud = money.AddComponent<InGameUIManager>(std::move(refs));
  // The listeners keep a reference to the HUD component, so they can be added only once it exists.
  BindSceneButtons(hud, arrows, vibration, overlays);
  LeaderboardContent::Build(scene, canvas, overlays.leaderboardBackdrop->transform().parent()->gameObject(),
                            hud.references());

  // Takes the scene and not the canvas, so the settings screen is not built under the HUD's
  // canvas.
  SettingsScreenContent::Build(scene);
  return boostHud;
}

}  // namespace content
