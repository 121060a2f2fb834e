// The generic pool on a real scene: copies made up front, handed out most recent first,
// made on demand by the caller when the pool is dry, and kept once returned.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/core/PoolManager.h"

namespace {

// Has no data or behaviour, so tests can tell copies apart only by their address.
struct Pooled : engine::Component {};

class PoolManagerTest : public ::testing::Test {
 protected:
  // Loads a single scene with no builder and runs one frame before a test asks for the active
  // scene. The prefab is ready by then too, as members are initialised before this body runs.
  PoolManagerTest() {
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
  }

  // A size of 0 gives a pool that is dry from the start.
  game::PoolManager<Pooled>& MakePool(int size) {
    auto& holder = engine.scenes().GetActiveScene().CreateObject("Pool");
    return holder.AddComponent<game::PoolManager<Pooled>>(prefab, size);
  }
  // What a pool user does when the pool is dry: make one more copy, unparented.
  Pooled* GetOrMake(game::PoolManager<Pooled>& pool) {
    bool empty = false;
    // Get reports through the callback before it returns, so the flag can be read on the next
    // line.
    Pooled* got = pool.Get([&](bool isEmpty) { empty = isEmpty; });
    if (empty) got = engine::Instantiate(*prefab).GetComponent<Pooled>();
    got->gameObject().SetActive(true);
    return got;
  }

  engine::Engine engine;
  // The builder puts a Pooled on the root, which is where GetOrMake looks for it after
  // Instantiate.
  std::shared_ptr<const engine::Prefab> prefab = std::make_shared<const engine::Prefab>(
      engine::Prefab{"Copy", [](engine::GameObject& root) { root.AddComponent<Pooled>(); }});
};

TEST_F(PoolManagerTest, CopiesAreMadeUpFrontAsInactiveChildrenOfThePool) {
  auto& pool = MakePool(3);
  EXPECT_EQ(pool.freeCount(), 3u);
  ASSERT_EQ(pool.transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(pool.transform().GetChild(i).gameObject().activeSelf());
}

TEST_F(PoolManagerTest, ADryPoolSaysSoAndAReturnedCopyIsHandedOutAgainMostRecentFirst) {
  auto& pool = MakePool(0);
  bool reportedEmpty = false;
  EXPECT_EQ(pool.Get([&](bool empty) { reportedEmpty = empty; }), nullptr);
  EXPECT_TRUE(reportedEmpty);

  Pooled* a = GetOrMake(pool);
  Pooled* b = GetOrMake(pool);
  ASSERT_NE(a, b);
  pool.ReturnObject(a);
  pool.ReturnObject(b);
  EXPECT_EQ(pool.freeCount(), 2u);  // made on demand, kept once returned
  EXPECT_FALSE(a->gameObject().activeSelf());

  // The flag is still true from the dry call above, so the check below also proves that the
  // callback runs when a copy is found.
  Pooled* again = pool.Get([&](bool empty) { reportedEmpty = empty; });
  EXPECT_FALSE(reportedEmpty);
  EXPECT_EQ(again, b);
  EXPECT_FALSE(again->gameObject().activeSelf());  // the caller activates it
  EXPECT_EQ(pool.usedCount(), 1u);
  EXPECT_EQ(pool.Get([](bool) {}), a);
}

// Warming grows the pool from one copy to three. The new ones queue behind the copy already held,
// although returned copies normally go out most recent first. Once all three are out, Get reports
// empty and makes nothing.
TEST_F(PoolManagerTest, WarmedCopiesGoOutAfterTheOnesHeldBeforeAndAWarmPoolStillRunsDry) {
  auto& pool = MakePool(1);
  Pooled* held = pool.Get([](bool) {});
  pool.ReturnObject(held);
  pool.WarmTo(3);
  pool.WarmTo(2);  // holds more already
  EXPECT_EQ(pool.freeCount(), 3u);
  ASSERT_EQ(pool.transform().childCount(), 3);
  EXPECT_EQ(pool.Get([](bool) {}), held);
  Pooled* second = pool.Get([](bool) {});
  Pooled* third = pool.Get([](bool) {});
  EXPECT_NE(second, held);
  EXPECT_NE(third, second);
  EXPECT_FALSE(second->gameObject().activeSelf());
  bool empty = false;
  EXPECT_EQ(pool.Get([&](bool isEmpty) { empty = isEmpty; }), nullptr);
  EXPECT_TRUE(empty);
}

TEST_F(PoolManagerTest, ACopyReturnedTwiceIsListedOnce) {
  auto& pool = MakePool(1);
  Pooled* copy = pool.Get([](bool) {});
  // Moved off the origin so that the check after the return shows that ReturnObject resets the
  // local position.
  copy->transform().SetLocalPosition(glm::vec3(4.f, 5.f, 6.f));
  pool.ReturnObject(copy);
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(0.f));
  // Capture starts after the first return, so the message must come from the second.
  engine::LogCapture log;
  pool.ReturnObject(copy);
  EXPECT_EQ(pool.freeCount(), 1u);
  EXPECT_TRUE(log.Contains("returned twice"));
  // If the copy were listed twice, the second Get below would hand it to another user while the
  // first still holds it.
  EXPECT_EQ(pool.Get([](bool) {}), copy);
  bool empty = false;
  EXPECT_EQ(pool.Get([&](bool isEmpty) { empty = isEmpty; }), nullptr);
  EXPECT_TRUE(empty);
}

}  // namespace
