// Channels: order, removal by (target, method), and raising while subscribers come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Channel.h"
#include "game/core/ChannelRegistry.h"
#include "game/core/EventManager.h"

namespace {

// The calls received, in order, as "name:value". It is shared by the tests in this file, so each
// test that reads it clears it first.
std::vector<std::string> heard;

struct Listener {
  std::string name;
  // Needed only by LeaveWhileHearing, which has to reach the channel that is calling it. The
  // listener does not own it.
  game::Channel<int>* channel = nullptr;
  void Hear(int v) { heard.push_back(name + ":" + std::to_string(v)); }
  void Heard0() { heard.push_back(name); }
  void Other(int v) { heard.push_back(name + "-other:" + std::to_string(v)); }
  // Records the value first and then removes itself while Raise is still going through the
  // subscribers. The removal must name this same method, because a subscription is matched by
  // target and method together.
  void LeaveWhileHearing(int v) {
    Hear(v);
    channel->Unsubscribe(this, &Listener::LeaveWhileHearing);
  }
};

TEST(ChannelTest, RaisesInSubscriptionOrderAndRemovesTheLastEqualPair) {
  heard.clear();
  game::Channel<int> channel;
  Listener a{"a"}, b{"b"};
  channel.Raise(1);  // nobody listening: nothing happens
  channel.Subscribe(&a, &Listener::Hear);
  channel.Subscribe(&b, &Listener::Hear);
  channel.Subscribe(&a, &Listener::Hear);
  channel.Subscribe(&a, &Listener::Other);
  // The order of calls shows which of the two equal pairs went. Had the first been removed, b
  // would be heard before a.
  channel.Unsubscribe(&a, &Listener::Hear);  // the second (a, Hear) goes
  channel.Unsubscribe(&b, &Listener::Other);  // never subscribed: no change
  channel.Raise(7);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:7", "b:7", "a-other:7"}));
}

TEST(ChannelTest, ASubscriberLeavingDuringARaiseIsSafeAndMissesOnlyLaterRaises) {
  heard.clear();
  game::Channel<int> channel;
  Listener a{"a", &channel}, b{"b"};
  channel.Subscribe(&a, &Listener::LeaveWhileHearing);
  channel.Subscribe(&b, &Listener::Hear);
  channel.Raise(1);
  channel.Raise(2);
  // "b:1" is the point here: when a removes itself in the middle of a raise, b, next in line, must
  // not be skipped.
  EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST(ChannelTest, AFreshAppEmptiesEveryLiveChannelAndForgetsDestroyedOnes) {
  heard.clear();
  Listener a{"a"};
  game::EventManager::OnGameStart.Subscribe(&a, &Listener::Heard0);
  game::EventManager::OnPlayerRankUp.Subscribe(&a, &Listener::Hear);
  // The game's own static channels are in the registry as well, so the test compares with this
  // count and not with a fixed number.
  const size_t before = game::ChannelRegistry::size();
  {
    game::Channel<int> local;  // not one of the game's channels: still cleared
    local.Subscribe(&a, &Listener::Hear);
    EXPECT_EQ(game::ChannelRegistry::size(), before + 1);
    // This drops the subscribers and keeps the channels: the local one is still registered and can
    // be raised, with nobody to hear it.
    game::EventManager::ClearAll();
    local.Raise(1);
    EXPECT_TRUE(local.empty());
  }
  EXPECT_EQ(game::ChannelRegistry::size(), before);
  game::EventManager::ClearAll();  // the destroyed channel is not touched
  game::EventManager::OnGameStart.Raise();
  game::EventManager::OnPlayerRankUp.Raise(3);
  EXPECT_TRUE(heard.empty());
}

// A component that listens only while active, as every game component does.
class GameStartListener : public engine::Component {
 public:
  int starts = 0;
  // Subscribing here and unsubscribing in OnDisable must stay a pair with the same target and
  // method. A missing removal would leave the channel with a pointer to a component that may be
  // gone.
  void OnEnable() override { game::EventManager::OnGameStart.Subscribe(this, &GameStartListener::Heard); }
  void OnDisable() override { game::EventManager::OnGameStart.Unsubscribe(this, &GameStartListener::Heard); }
  void Heard() { ++starts; }
};

TEST(ChannelTest, ADeactivatedComponentHearsTheFirstRaiseNotTheSecond) {
  // The game's channels are static and outlive each test, so subscribers left by earlier tests are
  // dropped before counting.
  game::EventManager::ClearAll();
  engine::Engine engine;
  engine.scenes().SetBuild({{"S", nullptr}});
  engine.scenes().LoadScene(0);
  engine.Frame(1.0 / 60);
  auto& object = engine.scenes().GetActiveScene().CreateObject("listener");
  // The component is enabled as soon as it is added to an active object, so it hears the raise
  // below without a frame in between.
  auto& listener = object.AddComponent<GameStartListener>();
  game::EventManager::OnGameStart.Raise();
  object.SetActive(false);
  game::EventManager::OnGameStart.Raise();
  EXPECT_EQ(listener.starts, 1);
  engine::GameObject::Destroy(&object);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(game::EventManager::OnGameStart.empty());
}

}  // namespace
