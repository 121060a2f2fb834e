/*
 * Runs the services' start and stop against a temporary data folder and checks which files they
 * use. Configure loads the remote configuration and opens the event log, and Shutdown ends the
 * session. Both act on process-wide objects, so the teardown shuts down and then empties the log
 * memory and the configuration.
 */
#include "game/publisher/PublisherServices.h"

#include <gtest/gtest.h>

#include "game/publisher/EventLog.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/RemoteConfig.h"
#include "support/TempFolder.h"

namespace game {
namespace {

class PublisherServicesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    PublisherServices::Shutdown();
    EventLog::ClearMemory();
    RemoteConfig::GetInstance().Clear();
  }
  test::TempFolder folder;
};

TEST_F(PublisherServicesTest, UsesTheDataFolderFiles) {
  folder.Write("remote_config.json", R"({"Income_Price": "25"})");
  PublisherServices::Configure(folder.Path());
  Orvix::Event("play_time", 1, Params::New().Set("minute", 2.0));
  PublisherServices::Shutdown();

  // The configuration is still readable after Shutdown, which is why the teardown has to clear it
  // separately.
  EXPECT_EQ(RemoteConfig::GetInstance().GetInt("Income_Price", 0), 25);
  EXPECT_EQ(folder.Lines("events.jsonl").size(), 1u);
}

TEST_F(PublisherServicesTest, AGivenConfigFileWinsOverTheDataFolder) {
  folder.Write("remote_config.json", R"({"Income_Price": "25"})");
  folder.Write("other.json", R"({"Income_Price": "40"})");
  // Both files define the same key with different values, so 40 can come only from the file passed
  // in.
  PublisherServices::Configure(folder.Path(), folder.Path() / "other.json");
  EXPECT_EQ(RemoteConfig::GetInstance().GetInt("Income_Price", 0), 40);
}

}  // namespace
}  // namespace game
