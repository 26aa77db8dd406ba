#include "game/services/AnalyticsController.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/AnalyticsItemIds.h"
#include "tests/support/sdk/AnalyticsRecording.h"

namespace {

using analytics_test::AnalyticsRecording;
using analytics_test::expectedLine;
using quenvale::AnalyticsController;
using Lines = std::vector<std::string>;

// The amount comes in as text and is placed without quotes, so it appears as a JSON number and can
// exceed the int32 range.
std::string resourceLine(const std::string& flow, const std::string& itemType, const std::string& itemId,
                         const std::string& amount) {
    return expectedLine("resource", "\"flow\":\"" + flow + "\",\"currency\":\"Coin\",\"amount\":" + amount +
                                        ",\"itemType\":\"" + itemType + "\",\"itemId\":\"" + itemId + "\"");
}

class AnalyticsControllerTest : public analytics_test::StandingClockTest {
protected:
    /// A started controller; its initialisation line is already read.
    AnalyticsController& started(bool isTest = false) {
        // IsTest is set between adding the component and the first step, so it already holds when
        // the controller starts.
        auto& controller = engine::GameObject::create("Analytics").addComponent<AnalyticsController>();
        controller.IsTest = isTest;
        step();
        // Reading the line here also takes it out of the way: later calls to newLines() return
        // what was sent since.
        EXPECT_EQ(recording.newLines(), Lines{expectedLine("init")});
        return controller;
    }

    bool logged(engine::LogLevel level, const std::string& line) const {
        // Searches the whole log of that level for an exact match, so other entries before or
        // after the line do not matter.
        for (const auto& entry : recording.logLines(level))
            if (entry == line) return true;
        return false;
    }

    AnalyticsRecording recording;
};

TEST_F(AnalyticsControllerTest, StartInitialisesTheSdkAndSaysSo) {
    started();
    EXPECT_TRUE(logged(engine::LogLevel::Info, "[AnalyticsController] --> Start(): analytics initialised"));
    // Three more frames show that starting happens once and that an idle controller sends nothing.
    step(3);
    EXPECT_TRUE(recording.newLines().empty());
}

TEST_F(AnalyticsControllerTest, ProgressionNamesTheLevelThePlayerSees) {
    auto& analytics = started();
    // Levels are counted from 0 in the code but from 1 in the sent name, so 0 becomes Lvl_1 and 11
    // becomes Lvl_12. The largest int32 gives Lvl_2147483648, which means the addition has to be
    // done in a wider type.
    analytics.LogLevelComplete(0);
    analytics.LogLevelFailed(11, 340);
    analytics.LogLevelFailed(std::numeric_limits<std::int32_t>::max(), 0);
    EXPECT_EQ(recording.newLines(),
              (Lines{expectedLine("progression", R"("status":"complete","name":"Lvl_1")"),
                     expectedLine("progression", R"("status":"fail","name":"Lvl_12","score":340)"),
                     expectedLine("progression", R"("status":"fail","name":"Lvl_2147483648","score":0)")}));
}

// One call to make on the controller: sink chooses between spending coins (CacheResourceSink) and
// earning them (CacheResourceSource).
struct CachedFlow {
    bool sink;
    std::string itemType;
    std::string itemId;
    std::int32_t amount;
};

// Amounts are summed by item id, separately for sinks and sources. The item type is not part of
// the key: "IdleEarn" cached with 10 and then 30 under two types gives one line of 40, carrying
// the type of the later call.
TEST_F(AnalyticsControllerTest, CoinFlowsAreSummedPerItemIdAndSentOnceSinksFirst) {
    using quenvale::SinkCannonItemId;
    using quenvale::SinkUpgradeCannonItemId;
    using quenvale::SourceAdItemId;
    using quenvale::SourceMainMenuItemId;
    using quenvale::SourcePlayGameItemId;
    // Adding 5 to 2147483646 would overflow an int32, so the held amount is sent at once and 5
    // starts a new sum. The first line shows 2147483648 because that is the nearest float to
    // 2147483646.
    const std::int32_t nearMax = std::numeric_limits<std::int32_t>::max() - 1;
    const struct {
        const char* what;
        std::vector<CachedFlow> flows;
        Lines sent;
    } cases[] = {
        {"two coin pickups",
         {{false, SourcePlayGameItemId::ItemType, SourcePlayGameItemId::LevelPlaying, 5},
          {false, SourcePlayGameItemId::ItemType, SourcePlayGameItemId::LevelPlaying, 7}},
         {resourceLine("source", "PlayGame", "LevelPlaying", "12")}},
        {"two speed upgrades",
         {{true, SinkUpgradeCannonItemId::ItemType, SinkUpgradeCannonItemId::Speed, 20},
          {true, SinkUpgradeCannonItemId::ItemType, SinkUpgradeCannonItemId::Speed, 22}},
         {resourceLine("sink", "UpgradeCannon", "Speed", "42")}},
        {"nothing cached", {}, {}},
        {"one item id under two item types",
         {{false, SourceMainMenuItemId::ItemType, "IdleEarn", 10}, {false, SourceAdItemId::ItemType, "IdleEarn", 30}},
         {resourceLine("source", "Advertisement", "IdleEarn", "40")}},
        {"sinks go before sources",
         {{false, SourcePlayGameItemId::ItemType, SourcePlayGameItemId::LevelComplete, 150},
          {true, SinkCannonItemId::ItemType, "Frost", 500}},
         {resourceLine("sink", "Cannon", "Frost", "500"), resourceLine("source", "PlayGame", "LevelComplete", "150")}},
        {"the same item id earned and spent stays apart",
         {{true, "UpgradeCannon", "Power", 30}, {false, "PlayGame", "Power", 4}},
         {resourceLine("sink", "UpgradeCannon", "Power", "30"), resourceLine("source", "PlayGame", "Power", "4")}},
        {"a sum past the int32 range sends what was held first",
         {{true, "Cannon", "Gold", nearMax}, {true, "Cannon", "Gold", 5}},
         {resourceLine("sink", "Cannon", "Gold", "2147483648"), resourceLine("sink", "Cannon", "Gold", "5")}},
    };
    for (const auto& c : cases) {
        // A new controller for each case, so no case begins with amounts cached by another.
        auto& analytics = started();
        for (const auto& flow : c.flows) {
            if (flow.sink)
                analytics.CacheResourceSink(flow.itemType, flow.itemId, flow.amount);
            else
                analytics.CacheResourceSource(flow.itemType, flow.itemId, flow.amount);
        }
        analytics.LogAllChachedResourceEvents();
        EXPECT_EQ(recording.newLines(), c.sent) << c.what;
        // Sending a second time must produce nothing; otherwise the same coins would be reported
        // twice.
        analytics.LogAllChachedResourceEvents();
        EXPECT_TRUE(recording.newLines().empty()) << c.what << ": the caches were not emptied";
    }
}

TEST_F(AnalyticsControllerTest, NamedEventsAreSent) {
    auto& analytics = started();
    analytics.LogEvent("start_game_surviral");
    analytics.LogEvent("start_game", "level", 3.0f);
    EXPECT_EQ(recording.newLines(), (Lines{expectedLine("event", R"("name":"start_game_surviral")"),
                                           expectedLine("event", R"("name":"start_game","param":"level","value":3)")}));
}

TEST_F(AnalyticsControllerTest, ATestSetupInitialisesButSendsAndCachesNothing) {
    // Test mode still initialises the SDK: started() expects the init line here as well.
    auto& analytics = started(true);
    analytics.CacheResourceSource("PlayGame", "LevelPlaying", 5);
    analytics.CacheResourceSink("UpgradeCannon", "Speed", 20);
    analytics.LogLevelComplete(0);
    analytics.LogLevelFailed(11, 340);
    analytics.LogEvent("start_game_surviral");
    analytics.LogEvent("start_game", "level", 3.0f);
    analytics.LogAllChachedResourceEvents();
    world->sendApplicationPause(true);
    world->sendApplicationQuit();
    EXPECT_TRUE(recording.newLines().empty());

    // Silence alone would not show whether amounts were being stored. Leaving test mode and
    // flushing again would bring any cached coins to light.
    analytics.IsTest = false;
    analytics.LogAllChachedResourceEvents();
    EXPECT_TRUE(recording.newLines().empty()) << "coins were cached in test mode";
}

TEST_F(AnalyticsControllerTest, PauseAndQuitFlushTheCachesResumeDoesNot) {
    auto& analytics = started();
    analytics.CacheResourceSource("PlayGame", "LevelPlaying", 5);
    // false means the application resumes. The 5 coins have to stay cached, and the pause below
    // then sends them.
    world->sendApplicationPause(false);
    EXPECT_TRUE(recording.newLines().empty());

    world->sendApplicationPause(true);
    EXPECT_EQ(recording.newLines(), Lines{resourceLine("source", "PlayGame", "LevelPlaying", "5")});
    EXPECT_TRUE(logged(engine::LogLevel::Info,
                       "[AnalyticsController] --> OnApplicationPause(): all resource events sent on pause"));

    // Cached after the pause, so the quit should send this sink alone; a source line here would
    // mean the pause had left its cache full.
    analytics.CacheResourceSink("UpgradeCannon", "Power", 25);
    world->sendApplicationQuit();
    EXPECT_EQ(recording.newLines(), Lines{resourceLine("sink", "UpgradeCannon", "Power", "25")});
    EXPECT_TRUE(logged(engine::LogLevel::Info,
                       "[AnalyticsController] --> OnApplicationQuit(): all resource events sent on quit"));
}

}  // namespace
