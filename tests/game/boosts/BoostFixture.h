#pragma once
// The real map headless with the boost panel and the offer pop-ups as a player meets them:
// saved records and remote values set before the map is built, offers announced on the
// channels the scheduler raises, buttons tapped where they are drawn, and test videos watched
// to their end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/StateReport.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/PopUpController.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/monetisation/AdManager.h"
#include "game/publisher/RewardedAdClient.h"
#include "support/GameFixture.h"

namespace test {

struct BoostSetup {
  std::string globalRecord;  // JSON fields of the global record
  std::string levelRecord;   // JSON fields of map 1's record
  std::vector<int> turrets;  // levels in play; empty = one level-1 turret
  // JSON of key -> text. By default the scheduler's own announcements wait past any test, which
  // announces what it needs itself.
  std::string remoteConfig = R"({"Auto_Click_Offer_Start_Time":"100000","Income_Offer_Start_Time":"100000",)"
                             R"("Special_Turret_Offer_Start_Time":"100000"})";
  std::string ads = "available";
  std::vector<std::pair<std::string, float>> floatPrefs;  // stored before the map is built
};

class BoostFixture : public GameFixture {
 protected:
  void LaunchBoosts(const BoostSetup& setup = {}) {
    if (!setup.globalRecord.empty()) folder.Write("Global Persist Data", setup.globalRecord);
    if (!setup.levelRecord.empty()) folder.Write("1", setup.levelRecord);
    if (!setup.remoteConfig.empty()) folder.Write("remote_config.json", setup.remoteConfig);
    app::LaunchOptions options;
    options.ads = setup.ads;
    Start(options);
    if (!setup.turrets.empty()) engine::PreferenceForms::SetIntArray("LevelList1", setup.turrets);
    for (const auto& [key, value] : setup.floatPrefs) engine::Preferences::SetFloat(key, value);
    session->Frames(kFramesToMap + 1);  // the map's first frame restores the panel
    EnsureAdManager();
  }
  void RelaunchBoosts() {
    Quit();
    app::LaunchOptions options;
    Start(options);
    session->Frames(kFramesToMap + 1);
    EnsureAdManager();
  }
  // The process's ad manager, made here when the build has none yet (it survives scene loads).
  static void EnsureAdManager() {
    if (game::AdManager::Registered()) return;
    engine::SceneManager::Get().GetActiveScene().CreateObject("AdManager").AddComponent<game::AdManager>();
  }

  static game::BoostManager& Boosts() { return *engine::SceneManager::Get().FindObjectOfType<game::BoostManager>(); }
  static game::PopUpController& PopUps() {
    return *engine::SceneManager::Get().FindObjectOfType<game::PopUpController>();
  }
  static game::GlobalPersistData& Global() { return game::GlobalPersistData::Instance(); }
  static game::LevelPersistData& Level() { return game::LevelPersistData::Instance(); }
  static float Money() { return Global().CurrentMoney; }

  // A finger on the named button where it is drawn; false when no shown button has that name.
  bool TapButton(const std::string& name) {
    engine::Button* button = engine::UiRegistry::FindButton(name);
    if (!button) return false;
    session->TapScreen(button->rectTransform()->worldRect().center());
    return true;
  }
  static bool Pressable(const std::string& name) {
    engine::Button* button = engine::UiRegistry::FindButton(name);
    return button && button->interactable;
  }
  // Taps the claim, watches the video to its end and plays the frame that pays out.
  bool ClaimWithVideo(const std::string& name) {
    if (!TapButton(name)) return false;
    game::RewardedAdClient& video = game::RewardedAdClient::Instance();
    if (!video.IsShowing()) return false;
    video.Close(true);
    session->Frames(1);
    return true;
  }
  // The text a player reads on the named label now, or "" when it is not shown.
  static std::string Shown(const std::string& label) {
    engine::Text* text = engine::UiRegistry::FindText(label);
    return text && text->isActiveAndEnabled() ? text->text() : "";
  }
  nlohmann::ordered_json State() const { return app::StateReport::Build(*session); }
  static float TimeScale() { return engine::Time::timeScale(); }
  nlohmann::json SavedLevel() const { return nlohmann::json::parse(folder.Read("1")); }
  nlohmann::json SavedGlobal() const { return nlohmann::json::parse(folder.Read("Global Persist Data")); }

  template <class Pred>
  bool RunUntil(Pred pred, double maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      session->Frames(1);
    }
    return pred();
  }
};

}  // namespace test
