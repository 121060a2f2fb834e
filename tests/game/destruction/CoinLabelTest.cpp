// Coin value labels when coins pour in: coins that pop close together share one label with
// their sum, and the labels that show at once stand apart, so a player can read them.
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/destruction/DestructionFixture.h"

namespace {

class CoinLabelTest : public test::DestructionFixture {
 protected:
  static void Pop(float value) {
    game::EventManager::OnCoinSpawnParticle.Raise(glm::vec3(0.f, -1.1f, 0.f), value, engine::Colors::White,
                                                  engine::Colors::White);
  }
  static std::vector<engine::TextMesh*> Labels() {
    std::vector<game::CoinController*> coins;
    engine::SceneManager::Get().FindObjectsOfType(coins);
    std::vector<engine::TextMesh*> shown;
    for (auto* coin : coins)
      if (coin->CoinAmountText->gameObject().activeInHierarchy()) shown.push_back(coin->CoinAmountText.Get());
    return shown;
  }
};

TEST_F(CoinLabelTest, CoinsPoppingTogetherShareOneSummedLabel) {
  LaunchQuiet();
  Pop(1.f);
  Advance(0.1);
  Pop(2.f);
  Pop(3.5f);
  auto labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels.front()->text, "6.5");
  engine::TextMesh* first = labels.front();

  Advance(0.5);  // past the joining time: the next coin labels itself
  Pop(1500.f);
  labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  engine::TextMesh* second = labels[0] == first ? labels[1] : labels[0];
  EXPECT_EQ(second->text, "1.5K");
  EXPECT_EQ(first->text, "6.5") << "a closed label keeps its sum";

  Advance(1.6);  // every coin back in the pool
  EXPECT_TRUE(Labels().empty());
  Pop(4.f);
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(Labels().front()->text, "4.0") << "a fresh label, not added to a coin that left";
}

// A coin every frame for three seconds: the grown labels on screen at any moment are few and
// never on top of each other.
TEST_F(CoinLabelTest, LabelsAtFullLoadStandApart) {
  LaunchQuiet();
  size_t most = 0;
  for (int frame = 0; frame < 180; ++frame) {
    Pop(12.5f);
    session->Frames(1);
    std::vector<glm::vec3> grown;
    for (engine::TextMesh* label : Labels())
      if (label->transform().parent()->localScale().x > 0.99f) grown.push_back(label->transform().position());
    most = std::max(most, Labels().size());
    for (size_t i = 0; i < grown.size(); ++i)
      for (size_t j = i + 1; j < grown.size(); ++j)
        EXPECT_GT(std::fabs(grown[i].x - grown[j].x), 0.8f) << "frame " << frame;
  }
  EXPECT_LE(most, 4u);
}

}  // namespace
