#include "game/core/PauseRegistry.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/GameFixture.h"

namespace {

// Two modals overlapping in either order: the game stays still until the last one closes.
TEST(PauseRegistryTest, FrozenExactlyWhileAnEntryIsOpen) {
  static engine::Clock clock;  // outlives the test: later tests may read the current clock
  engine::Time::SetCurrent(&clock);
  for (bool closeFirstOpenedFirst : {true, false}) {
    game::PauseRegistry::Clear();
    const auto video = game::PauseRegistry::Open("video");
    const auto panel = game::PauseRegistry::Open("panel");
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(game::PauseRegistry::Close(closeFirstOpenedFirst ? video : panel));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(game::PauseRegistry::Close(closeFirstOpenedFirst ? video : panel));  // twice: no effect
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(game::PauseRegistry::Close(closeFirstOpenedFirst ? panel : video));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
  }
  // A ticket from before a clear never closes a later entry.
  const auto stale = game::PauseRegistry::Open("old scene");
  game::PauseRegistry::Clear();
  const auto fresh = game::PauseRegistry::Open("new scene");
  EXPECT_FALSE(game::PauseRegistry::Close(stale));
  EXPECT_TRUE(game::PauseRegistry::IsOpen(fresh));
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  game::PauseRegistry::Clear();
}

class PauseRegistrySceneTest : public test::GameFixture {};

// A map change started while frozen must not freeze the new map with no panel to unfreeze it.
TEST_F(PauseRegistrySceneTest, AMapSceneStartsWithNothingOpen) {
  Launch();
  game::PauseRegistry::Open("a panel left open");
  ASSERT_EQ(engine::Time::timeScale(), 0.f);
  auto& scenes = engine::SceneManager::Get();
  scenes.LoadScene(scenes.GetActiveScene().buildIndex());
  session->Frames(2);
  EXPECT_FALSE(game::PauseRegistry::IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
