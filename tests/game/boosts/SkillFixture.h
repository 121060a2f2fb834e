#pragma once
// The real map headless, with the boost HUD and the skill panel as the player meets them:
// stored preferences and remote values set before the map is built, buttons tapped where
// they are drawn, and a probe on the skill channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PreferenceForms.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"
#include "game/boosts/BoostUiManager.h"
#include "game/boosts/SkillButton.h"
#include "game/boosts/SkillCanvasController.h"
#include "game/core/EventManager.h"
#include "game/core/SkillSettings.h"
#include "game/ui/ScreenReader.h"
#include "support/GameFixture.h"

namespace test {

// What the skill channels carried.
class SkillProbe {
 public:
  SkillProbe() {
    game::EventManager::OnOpenSkillUi.Subscribe(this, &SkillProbe::Opened);
    game::EventManager::OnUseSkill.Subscribe(this, &SkillProbe::Used);
  }
  ~SkillProbe() {
    game::EventManager::OnOpenSkillUi.Unsubscribe(this, &SkillProbe::Opened);
    game::EventManager::OnUseSkill.Unsubscribe(this, &SkillProbe::Used);
  }
  SkillProbe(const SkillProbe&) = delete;
  SkillProbe& operator=(const SkillProbe&) = delete;

  int openings = 0;
  std::vector<std::pair<game::SkillSettings::SkillTypes, float>> used;

 private:
  void Opened() { ++openings; }
  void Used(const game::SkillSettings* skill, float seconds) { used.emplace_back(skill->SkillType, seconds); }
};

struct SkillSetup {
  std::map<std::string, int> prefs;  // stored before the map is built
  std::string remoteConfig;          // JSON of key -> text
  std::string levelList;             // turret levels, e.g. "5,5,5"; empty = one level-1 turret
  std::string levelRecord;           // JSON fields of map 1's record
  std::string ads = "available";
};

class SkillFixture : public GameFixture {
 protected:
  void LaunchSkills(const SkillSetup& setup = {}) {
    if (!setup.remoteConfig.empty()) folder.Write("remote_config.json", setup.remoteConfig);
    if (!setup.levelRecord.empty()) folder.Write("1", setup.levelRecord);
    app::LaunchOptions options;
    options.ads = setup.ads;
    Start(options);
    for (const auto& [key, value] : setup.prefs) engine::Preferences::SetInt(key, value);
    if (!setup.levelList.empty()) {
      std::vector<int> levels;
      for (size_t at = 0; at < setup.levelList.size(); at = setup.levelList.find(',', at) + 1) {
        levels.push_back(std::stoi(setup.levelList.substr(at)));
        if (setup.levelList.find(',', at) == std::string::npos) break;
      }
      engine::PreferenceForms::SetIntArray("LevelList1", levels);
    }
    probe = std::make_unique<SkillProbe>();
    session->Frames(kFramesToMap);
  }
  void TearDown() override {
    probe.reset();
    GameFixture::TearDown();
  }

  static game::BoostUiManager& Hud() { return *engine::SceneManager::Get().FindObjectOfType<game::BoostUiManager>(); }
  static game::SkillCanvasController& Panel() {
    return *engine::SceneManager::Get().FindObjectOfType<game::SkillCanvasController>();
  }
  using PanelState = game::SkillCanvasController::PanelState;

  // The bricks the turrets and a tap break take the counter to its target; then the panel's delay.
  bool OpenPanel() {
    Hud().SetBrickDestroyCounter(Hud().TargetColorChangeLimit - 1);
    session->Tap({270.f, 480.f});
    return RunUntil([] { return Panel().state() == PanelState::Open; }, 3.0);
  }
  // A finger on the named button where it is drawn; false when no shown button has that name.
  bool TapButton(const std::string& name) {
    engine::Button* button = engine::UiRegistry::FindButton(name);
    if (!button) return false;
    session->TapScreen(button->rectTransform()->worldRect().center());
    return true;
  }
  // Takes the first card for free, waits out the no-thanks delay and declines the rest.
  void PickFirstAndDecline() {
    ASSERT_TRUE(TapButton("skill_card_0"));
    ASSERT_TRUE(RunUntil([] { return engine::UiRegistry::FindButton("skill_no_thanks") != nullptr; }, 1.5));
    ASSERT_TRUE(TapButton("skill_no_thanks"));
    ASSERT_EQ(Panel().state(), PanelState::Closed);
  }

  static bool IsOpen(const std::string& panel) {
    const auto open = game::ScreenReader::OpenPanels();
    return std::find(open.begin(), open.end(), panel) != open.end();
  }
  // The text a player reads on the named label now, or "" when it is not shown.
  static std::string Shown(const std::string& label) {
    engine::Text* text = engine::UiRegistry::FindText(label);
    return text && text->isActiveAndEnabled() ? text->text() : "";
  }
  static std::vector<std::string> CardNames() {
    std::vector<std::string> names;
    for (const auto& card : Panel().cards())
      if (card && card->currentSkill()) names.push_back(card->currentSkill()->SkillName());
    return names;
  }

  std::unique_ptr<SkillProbe> probe;
};

}  // namespace test
