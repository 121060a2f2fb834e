// Route milestones on real maps, for paid and free routes alike: each listed (map, route level)
// pair reports once as it is reached, with its token where it has one; other pairs say nothing.
#include "game/monetisation/AttributionController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GlobalPersistData.h"
#include "game/fleet/UpgradeRules.h"
#include "game/ui/FreeUpgradeHandlers.h"
#include "support/GameFixture.h"

namespace test {
namespace {

class AttributionControllerTest : public GameFixture {
 protected:
  // Everything the milestones sent so far, as "kind:detail".
  static std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (auto& e : game::EventLog::Last(static_cast<int>(game::EventLog::kMemoryCapacity))) {
      const std::string kind = e.value("kind", "");
      if (kind == "measurement" && e["name"] == "level_end")
        sent.push_back("level_end:" + e["params"][0]["value"].dump());
      else if (kind == "app_event" && e["name"].get<std::string>().starts_with("Completed Level"))
        sent.push_back(e["name"].get<std::string>());
      else if (kind == "attribution")
        sent.push_back("token:" + e["token"].get<std::string>());
    }
    return sent;
  }
  // One more route, bought or granted for a video.
  static void AddRoute(bool free) {
    if (free) {
      game::FreeUpgradeHandlers::UseReward(game::HudAction::AddRoute);
    } else {
      game::GlobalPersistData::Instance().CurrentMoney = 1e12f;
      ASSERT_FALSE(game::UpgradeRules::Perform(game::HudAction::AddRoute));
    }
  }
};

TEST_F(AttributionControllerTest, MilestonesOfTwoMapsForPaidAndFreeRoutes) {
  struct Case {
    int map;
    bool free;
    std::vector<std::vector<std::string>> sentPerRoute;  // after route levels 2, 3, 4, 5, 6
  };
  const Case cases[] = {
      {1, false, {{"level_end:5", "Completed Level 5"}, {}, {"level_end:10", "Completed Level 10", "token:j2dv9k"},
                  {"level_end:15", "Completed Level 15"}, {"level_end:20", "Completed Level 20", "token:w5mh0r"}}},
      {1, true, {{"level_end:5", "Completed Level 5"}, {}, {"level_end:10", "Completed Level 10", "token:j2dv9k"},
                 {"level_end:15", "Completed Level 15"}, {"level_end:20", "Completed Level 20", "token:w5mh0r"}}},
      {2, true, {{"level_end:30", "Completed Level 30", "token:t6gqyb"}, {},
                 {"level_end:40", "Completed Level 40", "token:k9rsu4"}, {}, {}}},
      {7, false, {{}, {}, {}, {}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map) + (c.free ? " free" : " paid"));
    const std::string number = std::to_string(c.map);
    folder.Write("Global Persist Data",
                 "{\"CurrentLevel\":" + number + ",\"MaxReachedLevel\":" + number + ",\"IsTutoShown\":true}");
    // The map's first visit: no record yet (an empty "{}" would be a damaged save, set aside).
    for (const std::string& file : {number, number + ".bak"}) std::filesystem::remove(folder / file);
    Launch();
    for (const auto& expected : c.sentPerRoute) {
      const size_t before = Sent().size();
      AddRoute(c.free);
      const auto sent = Sent();
      EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(before), sent.end()), expected);
    }
    Quit();
  }
}

TEST(AttributionTableTest, OnlyListedPairsAreMilestones) {
  EXPECT_FALSE(game::AttributionController::Find(1, 3));
  EXPECT_EQ(game::AttributionController::Find(8, 2)->value, 150);
  EXPECT_EQ(game::AttributionController::Find(3, 4)->token, nullptr);
  for (int route = 1; route <= 10; ++route) EXPECT_FALSE(game::AttributionController::Find(7, route));
}

}  // namespace
}  // namespace test
