// The bot's policies choose as documented, from economies set up by hand.
#include <gtest/gtest.h>

#include "design/BotPolicy.h"

namespace {
using design::BotPolicy;
using design::EconomyView;
using game::HudAction;
using Kind = BotPolicy::Kind;

// One button's state for View: whether it may be pressed, and its price.
struct Offer {
  HudAction action;
  bool allowed;
  float price;
};

// Fills in just the listed buttons. The others keep EconomyView's defaults, and the expected
// choices below count on those not being bought.
EconomyView View(float money, std::initializer_list<Offer> offers) {
  EconomyView view;
  view.money = money;
  for (const Offer& o : offers) view[o.action] = {o.allowed, o.price};
  return view;
}

// An expected value of nullopt means that the policy buys nothing and waits.
struct Case {
  const char* what;
  Kind kind;
  EconomyView view;
  std::optional<HudAction> expected;
};

TEST(BotPolicyTest, EachPolicyChoosesAsDocumented) {
  // All five are affordable and the map is the dearest at 4000, so choosing it shows a preference
  // for the map, while the lowest price is the route's 200.
  const EconomyView allUp = View(5000, {{HudAction::AddTurret, true, 300},
                                        {HudAction::AddRoute, true, 200},
                                        {HudAction::Merge, true, 400},
                                        {HudAction::Income, true, 250},
                                        {HudAction::NextMap, true, 4000}});
  // Here the map, at 100, undercuts the turret at 300, so the cheapest policy has to compare it
  // with the upgrades.
  const EconomyView cheapMap = View(5000, {{HudAction::AddTurret, true, 300}, {HudAction::NextMap, true, 100}});
  // 1000 short of a 2000 map: an upgrade may cost at most 100.
  const EconomyView saving = View(1000, {{HudAction::AddTurret, true, 90},
                                         {HudAction::Income, true, 120},
                                         {HudAction::NextMap, false, 2000}});
  // One above the limit: the shortfall is 2000 - 1000 = 1000, a tenth of it is 100, and 101 is
  // refused though there is money for it.
  const EconomyView savingDear = View(1000, {{HudAction::AddTurret, true, 101}, {HudAction::NextMap, false, 2000}});
  // Both 50 and 80 are under the limit of 100, so the saver may spend on either. The map is not
  // allowed yet, which leaves the greedy policy to choose between the same two.
  const EconomyView savingMerge = View(1000, {{HudAction::Merge, true, 50}, {HudAction::AddTurret, true, 80},
                                              {HudAction::NextMap, false, 2000}});
  // A map already bought, or no map left, costs nothing: there is nothing to save for.
  const EconomyView noMap = View(1000, {{HudAction::AddTurret, true, 900},
                                        {HudAction::Income, true, 700},
                                        {HudAction::NextMap, true, 0}});
  // With nothing allowed, prices do not matter and each policy must return nullopt.
  const EconomyView nothing = View(10, {{HudAction::AddTurret, false, 300}, {HudAction::NextMap, false, 4000}});

  const Case cases[] = {
      {"greedy buys the map first", Kind::Greedy, allUp, HudAction::NextMap},
      {"cheapest buys the cheapest of all", Kind::Cheapest, allUp, HudAction::AddRoute},
      {"cheapest counts the map too", Kind::Cheapest, cheapMap, HudAction::NextMap},
      {"saver buys the map it can afford", Kind::Saver, allUp, HudAction::NextMap},
      {"saver buys a small upgrade while saving", Kind::Saver, saving, HudAction::AddTurret},
      {"saver keeps its money from a dearer one", Kind::Saver, savingDear, std::nullopt},
      {"saver takes a cheap merge like an upgrade", Kind::Saver, savingMerge, HudAction::Merge},
      {"greedy merges before it upgrades", Kind::Greedy, savingMerge, HudAction::Merge},
      {"greedy skips a map that costs nothing", Kind::Greedy, noMap, HudAction::Income},
      {"cheapest skips a map that costs nothing", Kind::Cheapest, noMap, HudAction::Income},
      {"saver with no map to save for plays greedy", Kind::Saver, noMap, HudAction::Income},
      {"greedy waits with nothing allowed", Kind::Greedy, nothing, std::nullopt},
      {"cheapest waits with nothing allowed", Kind::Cheapest, nothing, std::nullopt},
      {"saver waits with nothing allowed", Kind::Saver, nothing, std::nullopt},
  };
  // EXPECT lets the loop go on after a failure, and the text tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(BotPolicy::Choose(c.kind, c.view), c.expected) << c.what;
}

// Name and Parse must stay inverse for each kind; a new kind belongs in this list and in the
// joined string, whose order is checked too.
TEST(BotPolicyTest, NamesReadBackAndUnknownNamesAreRefused) {
  for (Kind kind : {Kind::Greedy, Kind::Cheapest, Kind::Saver})
    EXPECT_EQ(BotPolicy::Parse(BotPolicy::Name(kind)), kind);
  EXPECT_EQ(BotPolicy::Names(), "greedy|cheapest|saver");
  // Parsing is exact: a capital letter or a trailing space is enough for a refusal, and so is an
  // empty name.
  for (const char* bad : {"", "Greedy", "greedy ", "thrifty"}) EXPECT_FALSE(BotPolicy::Parse(bad)) << bad;
}

}  // namespace
