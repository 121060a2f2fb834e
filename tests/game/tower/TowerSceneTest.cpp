// The tower inside the real map scene, through the whole game's start and quit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "content/tower/TowerColorSchemes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/LevelPersistData.h"
#include "game/tower/TowerController.h"
#include "game/tower/TowerFloorController.h"
#include "support/GameFixture.h"

namespace {

// Starts the whole game on a prepared save, checks the colours of the top floor, quits and reads
// the save again. Each case pairs the scheme index found in the save with the one the tower must
// show and the quit must leave behind. The save has to be written before Launch and read back
// after Quit.
struct SavedSchemeCase {
  const char* name;
  int saved;
  int shown;
};
std::ostream& operator<<(std::ostream& out, const SavedSchemeCase& c) { return out << c.name; }


class TowerSceneTest : public test::GameFixture, public ::testing::WithParamInterface<SavedSchemeCase> {};

TEST_P(TowerSceneTest, TheMapOpensOnItsSavedSchemeAndKeepsAMendedIndex) {
  const SavedSchemeCase& c = GetParam();
  folder.Write("1", "{\"CurrentTowerColorIndex\":" + std::to_string(c.saved) + "}");
  Launch();
  Advance(0.5);

  auto* tower = session->engine().scenes().FindObjectOfType<game::TowerController>();
  ASSERT_NE(tower, nullptr);
  ASSERT_EQ(tower->transform().childCount(), 40);
  EXPECT_EQ(engine::Camera::main()->gameObject().name(), "CM vcam1");

  const auto scheme = content::TowerColorSchemes::All()[static_cast<size_t>(c.shown)];
  auto& top = *tower->transform().GetChild(39).gameObject().GetComponent<game::TowerFloorController>();
  EXPECT_NEAR(top.transform().localPosition().y, 11.7f, 1e-4f);
  // Bricks of two materials are checked, one against each end of the scheme's colours; the rest
  // are passed over.
  for (int i = 0; i < top.transform().childCount(); ++i) {
    const auto& material = top.transform().GetChild(i).gameObject().GetComponent<engine::MeshRenderer>()->material();
    if (material.name == "Material.004 (Instance)") {
      EXPECT_EQ(material.color, scheme.EndColor);
    }
    if (material.name == "Material.001 (Instance)") {
      EXPECT_EQ(material.color, scheme.StartColor);
    }
  }

  Quit();
  const auto saved = nlohmann::json::parse(folder.Read("1"));
  // For the saved 9 the file must now hold 0, so the mended index was written back and not just
  // used on screen.
  EXPECT_EQ(saved["CurrentTowerColorIndex"], c.shown);
}

// An index past the last scheme falls back to the first one; 2 is valid and comes through
// unchanged.
INSTANTIATE_TEST_SUITE_P(Saves, TowerSceneTest,
                         ::testing::Values(SavedSchemeCase{"ThirdScheme", 2, 2}, SavedSchemeCase{"PastTheLast", 9, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
