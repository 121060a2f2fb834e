// The two money displays on the real map: the coin that pops where a burst was shredded, and
// the income pop-ups beside the player's carrier.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/core/LevelPersistData.h"
#include "game/destruction/DestructionFixture.h"
#include "game/tower/DestructionStats.h"
#include "game/tower/ParticlePool.h"
#include "game/tower/PlayerController.h"
#include "game/turrets/LaserMovementController.h"

namespace {

// Each test runs the real map with its turrets held quiet, raises a game event by hand and reads
// the result back from the live scene. Coin tests raise OnCoinSpawnParticle and look at the coins
// that are switched on; pop-up tests raise OnIncomeChange and look at the children of
// IncomePopUps. Both displays come from pools, so the tests also advance time past a display's
// life and check that it went back.
const engine::Color kGold{1.f, 0.8f, 0.2f, 1.f};
// The half alpha matters: the spark is expected to take this colour with alpha 1, which an opaque
// input could not tell from a plain copy.
const engine::Color kBrick{0.2f, 0.6f, 0.9f, 0.5f};

class CoinTest : public test::DestructionFixture {
 protected:
  // Counts on the search passing over switched-off objects, since coins waiting in the pool would
  // otherwise be counted as shown.
  static std::vector<game::CoinController*> ShownCoins() {
    std::vector<game::CoinController*> shown;
    engine::SceneManager::Get().FindObjectsOfType(shown);
    return shown;
  }
  // x = 3 and z = 2 lie outside the 1 and 0.5 limits checked below, so a coin placed straight at
  // the burst would fail. Only the height is expected to carry over.
  static void Pop(float value, float height = -1.5f) {
    game::EventManager::OnCoinSpawnParticle.Raise(glm::vec3(3.f, height, 2.f), value, kGold, kBrick);
  }
};

TEST_F(CoinTest, CoinPopsNearTheAxisGrowsAndGoesBackWithItsSpark) {
  LaunchQuiet();
  // The counter is static and may already hold coins from earlier in the process, so only the
  // difference is compared.
  const uint64_t before = game::DestructionStats::coinsSpawned();
  Pop(1500.f, -1.4f);
  auto shown = ShownCoins();
  ASSERT_EQ(shown.size(), 1u);
  game::CoinController& coin = *shown.front();
  EXPECT_EQ(game::DestructionStats::coinsSpawned() - before, 1u);
  EXPECT_EQ(coin.CoinAmountText->text, "1.5K");
  const glm::vec3 at = coin.transform().position();
  EXPECT_LE(std::fabs(at.x), 1.f);
  EXPECT_LE(std::fabs(at.z), 0.5f);
  EXPECT_FLOAT_EQ(at.y, -1.4f);
  EXPECT_EQ(coin.CoinMesh->material().color, kGold);
  EXPECT_FLOAT_EQ(coin.transform().localScale().x, 0.1f);

  // The spark is detached while the coin is out, so the coin's growth and movement do not carry it
  // along. It must be a child again once the coin is pooled, or the next use of that coin would
  // start without it.
  engine::ParticleSystem& spark = *coin.SparkParticle;
  EXPECT_EQ(spark.transform().parent(), nullptr) << "the spark stays where the coin popped";
  EXPECT_EQ(spark.transform().position(), at);
  EXPECT_TRUE(spark.isPlaying());
  EXPECT_EQ(spark.material().color, engine::Color(kBrick.r, kBrick.g, kBrick.b, 1.f));

  // The coin starts at scale 0.1 and is full size by 0.7 s; after 0.7 + 0.85 = 1.55 s in all it
  // must be back in the pool.
  Advance(0.7);
  EXPECT_NEAR(coin.transform().localScale().x, 1.f, 1e-4f);
  EXPECT_NEAR(coin.CoinRb->velocity().y, 0.f, 1e-4f) << "a coin does not fall";
  Advance(0.85);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_EQ(spark.transform().parent(), &coin.transform());
  EXPECT_EQ(CoinPool().usedCount(), 0u);
}

TEST_F(CoinTest, CoinWorthNothingShowsTheMapIncome) {
  LaunchQuiet(0.5f);
  // A value of 0 is replaced by the map's Income, here the 0.5 given to LaunchQuiet.
  Pop(0.f);
  ASSERT_EQ(ShownCoins().size(), 1u);
  EXPECT_EQ(ShownCoins().front()->CoinAmountText->text, "0.5");
}

// A dry pool makes coins; once they are back it has enough and makes none the next time.
TEST_F(CoinTest, PoolStopsGrowingOnceWarm) {
  LaunchQuiet();
  const size_t start = CoinPool().freeCount();
  // Five more than the pool has free, so five coins have to be made. Once all have returned, the
  // free count is start + 5.
  for (size_t i = 0; i < start + 5; ++i) Pop(1.f);
  EXPECT_EQ(ShownCoins().size(), start + 5);
  Advance(1.6);
  EXPECT_EQ(CoinPool().freeCount(), start + 5);
  // Counts components over all scenes, so even one newly made coin in the second round would raise
  // it.
  size_t components = session->engine().scenes().componentCount();
  for (size_t i = 0; i < start + 5; ++i) Pop(1.f);
  EXPECT_EQ(session->engine().scenes().componentCount(), components);
  EXPECT_EQ(CoinPool().freeCount(), 0u);
}

class IncomePopUpTest : public test::DestructionFixture {
 protected:
  static game::ParticlePool& PopUps() { return *Find<game::ParticlePool>(); }
  // Keeps child order, so two results can be compared directly as the same pop-ups in the same
  // order.
  static std::vector<engine::GameObject*> Showing() {
    std::vector<engine::GameObject*> out;
    for (auto& p : Object("IncomePopUps")->children())
      if (p->activeSelf()) out.push_back(p.get());
    return out;
  }
};

TEST_F(IncomePopUpTest, PopUpAppearsBesideTheMarkedCarrier) {
  LaunchQuiet();
  Advance(0.1);
  auto* marker = Find<game::PlayerController>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(&marker->gameObject(),
            &game::LevelManager::Instance()->AllLaserMovementParentsInGame.front()->gameObject());
  // Pop-ups may still be out from the launch; waiting them out makes the single one found below
  // the one raised here.
  RunUntil([] { return Showing().empty(); }, 1.0);
  game::EventManager::OnIncomeChange.Raise();
  ASSERT_EQ(Showing().size(), 1u);
  // No frame runs between the raise and this read, so the marker is still where the pop-up was
  // placed from.
  const glm::vec3 expected = marker->transform().position() + glm::vec3(1.f, 0.5f, 0.f);
  engine::GameObject* popUp = Showing().front();
  EXPECT_NEAR(glm::length(popUp->transform().position() - expected), 0.f, 1e-4f);
  Advance(0.8);
  EXPECT_FALSE(popUp->activeSelf()) << "back in the list, behind the others";
}

// Unlike the coin pool, this one stays at three: a change that finds none free is dropped, and the
// pop-ups already out are left as they are.
TEST_F(IncomePopUpTest, ChangeShowsNothingWhileEveryPopUpIsOut) {
  LaunchQuiet();
  ASSERT_EQ(PopUps().totalCount(), 3u);
  RunUntil([] { return Showing().empty(); }, 1.0);
  while (PopUps().freeCount() > 0) game::EventManager::OnIncomeChange.Raise();
  const auto out = Showing();
  ASSERT_EQ(out.size(), 3u);
  game::EventManager::OnIncomeChange.Raise();
  EXPECT_EQ(Showing(), out);
  Advance(0.8);
  EXPECT_EQ(PopUps().freeCount(), 3u);
}

TEST_F(IncomePopUpTest, TextKeepsTheIncomeOfTheMomentPlayStarted) {
  LaunchQuiet(0.5f);
  game::EventManager::OnGameStart.Raise();
  EXPECT_EQ(game::PlayerController::PlayerState, game::PlayerController::PlayerStates::Run);
  auto label = [] {
    return Object("IncomePopUps")->children().front()->GetComponentInChildren<engine::TextMesh>(true)->text;
  };
  EXPECT_EQ(label(), "0.5$");
  // 2 differs from the launch value of 0.5, so a label or amount read again from the saved data
  // would show up here.
  game::LevelPersistData::Instance().Income = 2.f;
  game::EventManager::OnIncomeChange.Raise();
  EXPECT_EQ(label(), "0.5$");
  EXPECT_FLOAT_EQ(PopUps().incomeAmount(), 0.5f);
}

// A merge takes the marked carrier away: the marker moves to a carrier still there.
TEST_F(IncomePopUpTest, MarkerMovesWhenItsCarrierGoes) {
  Start();
  // Written before the frames that lead to the map, so the map is set up with two carriers.
  // Quieten has to wait until after those frames, when the turrets exist.
  engine::PreferenceForms::SetIntArray("LevelList1", {1, 1});
  session->Frames(kFramesToMap);
  Quieten();
  Advance(0.1);
  auto& carriers = game::LevelManager::Instance()->AllLaserMovementParentsInGame;
  ASSERT_GE(carriers.size(), 2u);
  // The marker is a component on this carrier's object and is destroyed with it. The short advance
  // gives the game time to mark another.
  engine::GameObject::Destroy(&carriers.front()->gameObject());
  Advance(0.1);
  auto* marker = Find<game::PlayerController>();
  ASSERT_NE(marker, nullptr);
  // The list is held by reference, and with two carriers its last entry is the survivor, whether
  // or not the destroyed one has been removed from the front.
  EXPECT_EQ(marker->gameObject().GetComponent<game::LaserMovementController>(), carriers.back().Get());
}

}  // namespace
