// The small scene components: the follow camera, the player marker's state, and the two
// trigger props that announce contacts.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppContext.h"
#include "engine/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/tower/CameraController.h"
#include "game/tower/Collectable.h"
#include "game/tower/Obstacles.h"
#include "game/tower/PlayerController.h"
#include "support/TempFolder.h"

namespace {

// Runs single components in an otherwise empty scene, without the map or the full game. Camera and
// player tests step frames to let the component act, while the trigger props get OnTriggerEnter
// called directly, so no physics contact is needed. What the props announce goes through the
// static events of EventManager and is tallied by a Counter.
class PropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().SetBuild({{"Props", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
  }
  engine::GameObject& Make(const char* name, int layer = 0) {
    engine::GameObject& o = engine.scenes().GetActiveScene().CreateObject(name);
    o.SetLayer(layer);
    return o;
  }

  struct Counter {
    int calls = 0;
    void Count() { ++calls; }
  };

  // Declaration order matters: the context takes the folder's path, and the engine is destroyed
  // first, while both still exist.
  test::TempFolder folder;
  app::AppContext context{{folder.Path()}};  // a fresh app
  engine::Engine engine;
};

TEST_F(PropsTest, CameraKeepsItsOffsetFromWhatItFollows) {
  engine::GameObject& carrier = Make("Carrier");
  carrier.transform().SetPosition(glm::vec3(3.f, 1.f, 0.f));
  engine::GameObject& camera = Make("Camera");
  const glm::quat turn = glm::angleAxis(0.3f, glm::vec3(0.f, 1.f, 0.f));
  camera.transform().SetRotation(turn);
  auto settings = std::make_shared<const game::CameraSettings>(glm::vec3(0.f, 5.f, -10.f));
  // The camera gets a reference, not a pointer, so it can notice that the carrier has been
  // destroyed.
  camera.AddComponent<game::CameraController>(settings, carrier.ref());
  engine.Frame(1.0 / 60);
  // Carrier (3, 1, 0) plus offset (0, 5, -10). The offset is applied along world axes: turned by
  // the camera's 0.3 radians it would also move x.
  EXPECT_EQ(camera.transform().position(), glm::vec3(3.f, 6.f, -10.f));
  EXPECT_NEAR(glm::dot(camera.transform().rotation(), turn), 1.f, 1e-6f) << "it never turns the camera";

  engine::GameObject::Destroy(&carrier);
  engine.Frames(2);
  EXPECT_EQ(camera.transform().position(), glm::vec3(3.f, 6.f, -10.f)) << "nothing to follow: it stays";
}

TEST_F(PropsTest, PlayerRunsOncePlayStarts) {
  // PlayerState is static and outlives a test. Starting from Finish proves that Idle was set by
  // the new component.
  game::PlayerController::PlayerState = game::PlayerController::PlayerStates::Finish;
  Make("Player").AddComponent<game::PlayerController>();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(game::PlayerController::PlayerState, game::PlayerController::PlayerStates::Idle);
  game::EventManager::OnGameStart.Raise();
  EXPECT_EQ(game::PlayerController::PlayerState, game::PlayerController::PlayerStates::Run);
}

TEST_F(PropsTest, CollectableAnswersOnlyThePlayerAndGoes) {
  Counter collected;
  game::EventManager::OnCollectable.Subscribe(&collected, &Counter::Count);
  engine::GameObject& pickUp = Make("PickUp");
  auto& collectable = pickUp.AddComponent<game::Collectable>();
  auto& stranger = Make("Cube", 10).AddComponent<engine::SphereCollider>();
  auto& player = Make("Player", 8).AddComponent<engine::SphereCollider>();
  collectable.OnTriggerEnter(stranger);
  EXPECT_EQ(collected.calls, 0);
  collectable.OnTriggerEnter(player);
  // No frame has run since the first contact, so the object still exists and the collectable
  // itself has to ignore the repeat.
  collectable.OnTriggerEnter(player);  // a second contact before it is gone
  EXPECT_EQ(collected.calls, 1);
  // Taken while the object is alive; it turns empty once the frame has carried out the
  // destruction.
  engine::Ref<engine::GameObject> gone = pickUp.ref();
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(gone);
}

TEST_F(PropsTest, ObstacleAnnouncesEveryContact) {
  Counter hits;
  game::EventManager::OnObstacleHit.Subscribe(&hits, &Counter::Count);
  auto& obstacle = Make("Obstacle").AddComponent<game::Obstacles>();
  // Layer 3 is neither of the layers used in the collectable test: an obstacle filters nothing
  // and, unlike a collectable, answers each repeat.
  auto& anything = Make("Cube", 3).AddComponent<engine::SphereCollider>();
  obstacle.OnTriggerEnter(anything);
  obstacle.OnTriggerEnter(anything);
  EXPECT_EQ(hits.calls, 2);
}

}  // namespace
