/*
 * Starts and ends whole game runs inside one process and checks that nothing of one run leaks into
 * the next. Each GameStartup lives in its own scope: building it points the saved record, the
 * analytics file and the ad network at its config, and its end clears the analytics file's path.
 * The fixture gives each test a fresh temporary folder with two saved records to tell apart.
 */
#include "game/app/GameStartup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/storage/SettingsStore.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "sdk/analytics/Analytics.h"

namespace quenvale {
namespace {

using sdk::analytics::Analytics;

/// Two data dirs, each holding a saved record with its own coins.
class GameStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quenvale-runs-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        root = made;
        // The coins name the folder as well as filling the record: 5 coins lie in root/5 and 9 in
        // root/9, so a run that reads the wrong folder shows the wrong amount.
        for (int coins : {5, 9}) {
            DataGame record;
            record.Coin = coins;
            engine::SettingsStore(dirWith(coins)).set("Quenvale", RecordXml::Write(record));
        }
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path dirWith(int coins) const { return root / std::to_string(coins); }
    GameStartupConfig runIn(int coins) const {
        GameStartupConfig config;
        config.engine.folders.data = dirWith(coins);
        config.analyticsFolder = dirWith(coins);
        return config;
    }
    std::string stored(int coins) const { return *engine::SettingsStore(dirWith(coins)).get("Quenvale"); }

    std::filesystem::path root;
};

TEST_F(GameStartupTest, EachRunReadsTheRecordAndWritesTheEventsOfItsOwnDataDir) {
    const std::string firstOnDisk = stored(5);
    {
        GameStartup run(runIn(5));
        EXPECT_EQ(Preference::Instance().DataGame.Coin, 5);
        EXPECT_EQ(Analytics::eventFile(), dirWith(5) / Analytics::kFileName);
        Preference::Instance().DataGame.Coin = 50;  // never saved
    }
    // The first run has ended with its scope, and its 50 coins must be gone with it: neither
    // written to folder 5 nor seen by the second run.
    EXPECT_TRUE(Analytics::eventFile().empty());
    EXPECT_EQ(stored(5), firstOnDisk);

    GameStartup run(runIn(9));
    EXPECT_EQ(Preference::Instance().DataGame.Coin, 9);
    EXPECT_EQ(Analytics::eventFile(), dirWith(9) / Analytics::kFileName);
    EXPECT_TRUE(Preference::Instance().SaveData());
    EXPECT_EQ(stored(5), firstOnDisk);
}

TEST_F(GameStartupTest, TheAdNetworkAnswersAsConfiguredWithASeedOfItsOwnFromTheRunsSeed) {
    using sdk::adnetwork::AdNetwork;
    // No engine seed is set here, so the ad seed of 3 is used as it stands; the loop below sets
    // one, and the derived seed then replaces the 3.
    GameStartupConfig config = runIn(5);
    config.ads.mode = sdk::adnetwork::FillMode::Fail;
    config.ads.seed = 3;
    {
        GameStartup unseeded(config);
        EXPECT_EQ(AdNetwork::current().config().mode, sdk::adnetwork::FillMode::Fail);
        EXPECT_EQ(AdNetwork::current().config().seed, 3u);
    }
    std::uint64_t seeds[2] = {};
    for (const std::uint64_t runSeed : {41u, 42u}) {
        config.engine.seed = runSeed;
        GameStartup run(config);
        // Run seed 41 fills slot 0 and 42 fills slot 1, to be compared after both runs have ended.
        seeds[runSeed - 41] = AdNetwork::current().config().seed;
        EXPECT_EQ(seeds[runSeed - 41], adNetworkSeedFor(runSeed));
        EXPECT_NE(seeds[runSeed - 41], runSeed);
    }
    EXPECT_NE(seeds[0], seeds[1]);
}

}  // namespace
}  // namespace quenvale
