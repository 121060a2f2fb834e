// The rope variant: on the real map with the rope holder switched on in place of the shredder,
// and in a small scene of its own where the boost HUD's counter is set by the test.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/AppContext.h"
#include "content/destruction/BurstTemplates.h"
#include "content/destruction/CoinTemplate.h"
#include "content/destruction/RopeContent.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SoftRope.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistry.h"
#include "game/core/PhysicsLayers.h"
#include "game/destruction/DestructionFixture.h"
#include "game/tower/ExplodeObjectController.h"
#include "game/tower/ExplosionPoolManager.h"
#include "game/tower/RopeController.h"
#include "support/TempFolder.h"

namespace {

using game::ExplodeObjectController;
using game::RopeController;

// Covers the rope at two levels. On the real map, bricks are broken through the floors and physics
// brings their pieces to the rope, which shows hanging, value labels, tearing and replacement. In
// the small scene, bursts are thrown by event and handed straight to OnTriggerEnter, so limits and
// counts can be checked without waiting for a fall. In both, the controller counts a caught piece,
// keeps its burst in a list and attaches the piece to the soft rope; a shed or torn-off burst
// returns to the pool.
class RopeOnMapTest : public test::DestructionFixture {
 protected:
  void LaunchWithRope() {
    LaunchQuiet(0.5f);
    engine::GameObject* platform = Object("Platform");
    // The shredder goes off first so that the two never compete for the same bursts. The
    // controller has its rope only after it has run, hence the frame before it is looked up.
    Object("ShredderHolder", platform)->SetActive(false);
    Object("RopeHolder", platform)->SetActive(true);
    session->Frames(1);
    rope = Find<RopeController>();
    ASSERT_NE(rope, nullptr);
    ASSERT_NE(rope->rope(), nullptr);
  }
  // Breaks low bricks round the ring, one at a time, until the rope has caught `count` pieces.
  // Returns for each piece whether it showed its value.
  std::vector<bool> Hang(int count) {
    // The count is a total, not a number to add: the loop starts from what the rope already holds.
    // After a tear resets the counter, Hang(3) catches three again, while _next runs on to bricks
    // not yet broken.
    std::vector<bool> shown;
    for (int n = rope->brickCounter() + 1; n <= count; ++n, ++_next) {
      // For example _next = 7 gives floor 1 and brick 20. As 10 and 49 share no factor, a floor's
      // brick numbers repeat only after 49 steps, far more than the 20 per floor that 60 pieces
      // need.
      Break(_next % 3, (_next / 3 * 10) % 49, 1.f);  // never the same brick twice, no floor emptied
      EXPECT_TRUE(RunUntil([&] { return rope->brickCounter() == n; }, 4.0)) << "piece " << n << " missed the rope";
      // The counter has just reached n, so the last entry in the list is the burst caught in this
      // round.
      ExplodeObjectController* burst = rope->allExplodedObj().back().Get();
      Advance(0.4);
      shown.push_back(burst && burst->moneyText()->gameObject().activeSelf());
    }
    return shown;
  }

  RopeController* rope = nullptr;

 private:
  int _next = 0;
};

TEST_F(RopeOnMapTest, PiecesHangAndFromTheFiftiethOnlyEveryTenthShowsItsValue) {
  LaunchWithRope();
  const std::vector<bool> shown = Hang(60);
  ASSERT_EQ(shown.size(), 60u);
  // Pieces 1 to 50 show their value, 51 to 59 do not, and 60 does again.
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(shown[static_cast<size_t>(n - 1)], n <= 50 || n == 60) << "piece " << n;

  engine::SoftRope& soft = *rope->rope();
  // Pieces without a label still weigh on the rope.
  EXPECT_EQ(soft.loadCount(), 60);
  ExplodeObjectController& last = *rope->allExplodedObj().back();
  engine::GameObject& piece = last.transform().GetChild(0).gameObject();
  EXPECT_EQ(piece.layer(), game::PhysicsLayers::kCountedPiece);
  EXPECT_TRUE(piece.GetComponent<engine::Rigidbody>()->isKinematic()) << "it hangs";
  // The rope is a chain of nodes, so the distance to the nearest node stands in for the distance
  // to the rope.
  float nearest = 1e9f;
  for (int i = 0; i < soft.nodeCount(); ++i)
    nearest = std::min(nearest, glm::length(soft.NodePosition(i) - piece.transform().position()));
  EXPECT_LT(nearest, 0.5f) << "it hangs on the rope";
  EXPECT_EQ(last.moneyText()->text, "$0.5");
}

TEST_F(RopeOnMapTest, RopeTearsAndIsReplacedWhenTheSkillPanelOpens) {
  LaunchWithRope();
  Hang(12);
  // Taken before the event, because the controller will drop this rope for a new one; the
  // reference is then the only way to watch the old one tear and disappear.
  engine::Ref<engine::SoftRope> torn = rope->rope()->RefTo(rope->rope());
  game::EventManager::OnOpenSkillUi.Raise();
  // The count drops at once, inside the event, while the tear and the release of the pieces follow
  // over time.
  EXPECT_EQ(rope->brickCounter(), 0);
  EXPECT_TRUE(RunUntil([&] { return torn->isTorn(); }, 0.5));
  EXPECT_EQ(rope->allExplodedObj().size(), 12u) << "the pieces fall with the torn rope for a second";

  Advance(1.05);
  EXPECT_FALSE(torn) << "the torn rope is gone";
  // The skill panel opened with the tear and holds the game still: a free pick, then no thanks.
  ASSERT_NE(engine::UiRegistry::FindButton("skill_card_0"), nullptr);
  engine::UiRegistry::FindButton("skill_card_0")->Click();
  Advance(1.1);
  ASSERT_NE(engine::UiRegistry::FindButton("skill_no_thanks"), nullptr);
  engine::UiRegistry::FindButton("skill_no_thanks")->Click();
  ASSERT_NE(rope->rope(), nullptr);
  EXPECT_FALSE(rope->rope()->isTorn());
  EXPECT_EQ(rope->rope()->loadCount(), 0);
  // The replacement must hang under the same first child of the controller as the rope built with
  // the scene.
  EXPECT_EQ(&rope->rope()->transform().parent()->gameObject(), &rope->transform().GetChild(0).gameObject());
  EXPECT_TRUE(rope->allExplodedObj().empty());
  // Emptying the list is not enough: the twelve bursts must also be back in the pool, or each tear
  // would use up more of it.
  EXPECT_EQ(Find<game::ExplosionPoolManager>()->usedCount(), 0u);

  Hang(3);  // and the fresh rope catches again
  EXPECT_EQ(rope->rope()->loadCount(), 3);
}

// The controller in a scene of its own, its pieces handed to it directly.
class RopeRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().SetBuild({{"Rope", [this](engine::Scene& s) { Build(s); }}});
    engine.scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
  }
  // The rope rig is built as the controller's first child before the controller is added. The
  // counter is handed over as a function, so a test can change the member later and the controller
  // sees the new value on its next read.
  void Build(engine::Scene& scene) {
    engine::GameObject& pool = scene.CreateObject("ExplosionPool");
    game::ExplosionPoolManager::Settings bursts{content::BurstTemplates::Rope(), content::CoinTemplate::Materials(), 0};
    pool.AddComponent<game::ExplosionPoolManager>(bursts);
    engine::GameObject& controller = scene.CreateObject("RopeController");
    controller.transform().SetPosition(glm::vec3(0.f, -0.3f, -1.5f));
    auto rig = content::RopeContent::RopeTemplate();
    rig->build(controller.CreateChild(rig->name));
    controller.AddComponent<RopeController>(
        rig, [this]() -> std::optional<RopeController::SkillCounter> { return counter; });
  }
  RopeController& Rope() { return *engine.scenes().FindObjectOfType<RopeController>(); }
  // A fresh burst whose piece touches the rope now.
  ExplodeObjectController& Catch() {
    // The pool throws the burst while the event is being raised, so it can be found at once,
    // without a frame.
    game::EventManager::OnBrickParticlePlayer.Raise(glm::vec3(0.5f, 1.f, 1.f), nullptr, glm::vec3(0.f, 0.f, 1.f), 1.f);
    std::vector<ExplodeObjectController*> all;
    engine.scenes().FindObjectsOfType(all);
    ExplodeObjectController* fresh = nullptr;
    // Picks out the new burst by its unset hit flag. This needs earlier bursts to have been
    // counted; one still out and uncounted would match too, which is why the full-rope test makes
    // its refused catch last.
    for (auto* b : all)
      if (!b->IsHitRope) fresh = b;
    Rope().OnTriggerEnter(*fresh->transform().GetChild(0).gameObject().GetComponent<engine::Collider>());
    return *fresh;
  }

  test::TempFolder folder;
  app::AppContext context{{folder.Path()}};  // a fresh app
  engine::Engine engine;
  std::optional<RopeController::SkillCounter> counter;
};

TEST_F(RopeRulesTest, RopeColourAndTensionFollowTheSkillCounter) {
  counter = RopeController::SkillCounter{5, 10};
  Rope().CalculateRopeThings();
  const engine::MeshRenderer& look = *Rope().rope()->gameObject().GetComponent<engine::MeshRenderer>();
  // 5 of 10 is a ratio of 0.5, the midpoint of the two colours. The loop compares the three colour
  // channels only, so alpha has its own check.
  const engine::Color half = (RopeController::kCalmColour + RopeController::kFullColour) * 0.5f;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(look.material().color[i], half[i], 1e-5f);
  EXPECT_FLOAT_EQ(look.material().color.a, 1.f);
  EXPECT_FLOAT_EQ(Rope().rope()->stretchingScale(), 0.375f);

  counter = RopeController::SkillCounter{30, 10};  // past the target: fully red and tight
  Rope().CalculateRopeThings();
  // 30 of 10 would be a ratio of 3; it is held at 1, so the scale stops at 0.35 instead of
  // shrinking further.
  EXPECT_FLOAT_EQ(Rope().rope()->stretchingScale(), 0.35f);
}

TEST_F(RopeRulesTest, FullRopeLetsPiecesFallThroughUncounted) {
  // A piece is refused only when the count is already above the target of 3: the fourth arrives at
  // a count of 3 and hangs, the fifth arrives at 4 and is left alone.
  counter = RopeController::SkillCounter{0, 3};
  for (int i = 0; i < 4; ++i) Catch();
  EXPECT_EQ(Rope().brickCounter(), 4);
  ExplodeObjectController& extra = Catch();
  EXPECT_EQ(Rope().brickCounter(), 4);
  EXPECT_FALSE(extra.IsHitRope);
  EXPECT_EQ(extra.transform().GetChild(0).gameObject().layer(), 10);
  EXPECT_FALSE(Rope().rope()->IsAttached(*extra.rigidbodies().front()));
}

TEST_F(RopeRulesTest, PieceIsCountedOnce) {
  ExplodeObjectController& burst = Catch();
  // The same collider enters again, as a hanging piece can. A second count would also put the
  // burst in the list twice.
  Rope().OnTriggerEnter(*burst.transform().GetChild(0).gameObject().GetComponent<engine::Collider>());
  EXPECT_EQ(Rope().brickCounter(), 1);
  EXPECT_EQ(Rope().allExplodedObj().size(), 1u);
}

TEST_F(RopeRulesTest, RopeNeverHoldsTwoHundredBursts) {
  ExplodeObjectController& oldest = Catch();
  // The skill counter is unset here, so no target stops the catches and only the list's own limit
  // acts.
  for (int i = 1; i < 200; ++i) Catch();
  EXPECT_EQ(Rope().brickCounter(), 200);
  // The 200th catch sheds the oldest burst, leaving 199 in the list, while the counter keeps the
  // full 200.
  EXPECT_EQ(Rope().allExplodedObj().size(), 199u);
  EXPECT_FALSE(oldest.gameObject().activeSelf()) << "the oldest went back to the pool";
  EXPECT_FALSE(oldest.rigidbodies().front()->isKinematic()) << "and no longer hangs";
  // The same address shows that the pooled burst was reused. Catch finds it only because its hit
  // flag was cleared on return. Catching it brings the list to 200 again, so the next oldest is
  // shed and 199 remain.
  EXPECT_EQ(&Catch(), &oldest) << "and is the next one thrown";
  EXPECT_EQ(Rope().allExplodedObj().size(), 199u);
}

}  // namespace
