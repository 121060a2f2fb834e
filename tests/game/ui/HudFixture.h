#pragma once
// The whole game headless on a map set up from saved records, with the HUD's widgets found by
// the names the automation uses, and presses that go through the real hit test.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteManager.h"
#include "game/ui/InGameUIManager.h"
#include "support/GameFixture.h"

namespace test {

struct HudSetup {
  int map = 1;
  int maxReachedLevel = 0;  // 0 = the map itself
  float money = 0;
  bool tutoShown = true;
  std::string levelRecord;             // JSON fields of the map's level record ("" = a first visit)
  std::string remoteConfig;            // JSON of key -> text
  std::map<int, float> otherMapRates;  // saved IncomeRate of the other bought maps
  std::string ads = "available";       // what --ads says
};

class HudFixture : public GameFixture {
 protected:
  void LaunchMap(const HudSetup& setup) {
    const int maxReached = std::max(setup.map, setup.maxReachedLevel);
    folder.Write("Global Persist Data", "{\"CurrentLevel\":" + std::to_string(setup.map) +
                                            ",\"MaxReachedLevel\":" + std::to_string(maxReached) +
                                            ",\"CurrentMoney\":" + std::to_string(setup.money) +
                                            ",\"IsTutoShown\":" + (setup.tutoShown ? "true" : "false") + "}");
    if (!setup.levelRecord.empty()) folder.Write(std::to_string(setup.map), setup.levelRecord);
    for (const auto& [map, rate] : setup.otherMapRates)
      folder.Write(std::to_string(map), "{\"IncomeRate\":" + std::to_string(rate) + "}");
    if (!setup.remoteConfig.empty()) folder.Write("remote_config.json", setup.remoteConfig);
    app::LaunchOptions options;
    options.ads = setup.ads;
    Launch(options);
    session->Frames(1);  // the HUD's first frame
  }

  static game::InGameUIManager& Hud() {
    auto* hud = engine::SceneManager::Get().FindObjectOfType<game::InGameUIManager>();
    EXPECT_NE(hud, nullptr);
    return *hud;
  }
  static game::GlobalPersistData& Global() { return game::GlobalPersistData::Instance(); }
  static game::LevelPersistData& Level() { return game::LevelPersistData::Instance(); }
  static game::RemoteManager& Remote() { return *game::RemoteManager::Instance(); }

  // Any object of the loaded scenes by name, shown or not.
  static engine::GameObject* Find(const std::string& name) {
    std::vector<engine::RectTransform*> all;
    engine::SceneManager::Get().FindObjectsOfType<engine::RectTransform>(all, true);
    for (auto* rt : all)
      if (rt->gameObject().name() == name && !rt->gameObject().IsDestroyed()) return &rt->gameObject();
    return nullptr;
  }
  static bool Shown(const std::string& name) {
    engine::GameObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  static engine::Button& ButtonNamed(const std::string& name) {
    engine::GameObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<engine::Button>();
  }
  static engine::Image& FaceOf(const std::string& name) { return *Find(name)->GetComponent<engine::Image>(); }
  static std::string TextOf(const std::string& name) {
    engine::GameObject* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::Text>()->text() : "";
  }
  static std::map<std::string, std::string> Visible() {
    std::map<std::string, std::string> texts;
    for (auto& [name, text] : game::InGameUIManager::VisibleTexts()) texts[name] = text;
    return texts;
  }
  static bool IsOpen(const std::string& panel) {
    const auto open = game::InGameUIManager::OpenPanels();
    return std::find(open.begin(), open.end(), panel) != open.end();
  }

  // A finger on the middle of a widget, pressed and released through the input.
  void Press(const std::string& name) {
    engine::GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    session->TapScreen(o->GetComponent<engine::RectTransform>()->worldRect().center());
  }
  // Tells the HUD that money or prices changed, as the income step does.
  void Redraw() { game::EventManager::OnIncomeChange.Raise(); }
};

}  // namespace test
