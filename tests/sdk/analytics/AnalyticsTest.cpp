/*
 * Sends events through Analytics and compares the event file, one JSON object per line, with the
 * exact text expected, and the log with the number of entries expected. Analytics is reached
 * through static calls, so configure() redirects the events that follow it, and each test starts
 * from its own AnalyticsRecording. The later tests put obstacles in the way of the file, such as a
 * folder in its place or a size limit, and check that failures are logged once per spell and leave
 * no broken line behind.
 */
#include "sdk/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/sdk/AnalyticsRecording.h"

namespace {

using analytics_test::AnalyticsRecording;
using analytics_test::expectedLine;
using sdk::analytics::Analytics;
using sdk::analytics::FlowType;
using sdk::analytics::ProgressionStatus;

class AnalyticsTest : public analytics_test::StandingClockTest {};

TEST_F(AnalyticsTest, EachKindOfEventIsOneJsonLine) {
    // JSON has no NaN, so the row that sends this value expects null in its place.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::function<void()> send;
        // The complete line without its newline, which newLines() leaves off as well.
        std::string line;
    } cases[] = {
        {"init", [] { Analytics::initialize(); }, expectedLine("init")},
        {"complete", [] { Analytics::addProgressionEvent(ProgressionStatus::Complete, "Lvl_1"); },
         expectedLine("progression", R"("status":"complete","name":"Lvl_1")")},
        {"fail", [] { Analytics::addProgressionEvent(ProgressionStatus::Fail, "Lvl_12", 340); },
         expectedLine("progression", R"("status":"fail","name":"Lvl_12","score":340)")},
        {"sink", [] { Analytics::addResourceEvent(FlowType::Sink, "Coin", 42.0f, "UpgradeCannon", "Speed"); },
         expectedLine("resource",
                      R"("flow":"sink","currency":"Coin","amount":42,"itemType":"UpgradeCannon","itemId":"Speed")")},
        {"source", [] { Analytics::addResourceEvent(FlowType::Source, "Coin", 2.5f, "PlayGame", "LevelPlaying"); },
         expectedLine("resource",
                      R"("flow":"source","currency":"Coin","amount":2.5,"itemType":"PlayGame","itemId":"LevelPlaying")")},
        {"named", [] { Analytics::addNamedEvent("start_game_surviral"); },
         expectedLine("event", R"("name":"start_game_surviral")")},
        {"named with value", [] { Analytics::addNamedEvent("win_game", "time_play", 61.25f); },
         expectedLine("event", R"("name":"win_game","param":"time_play","value":61.25)")},
        {"non-finite value", [nan] { Analytics::addNamedEvent("upgrade_power", "power", nan); },
         expectedLine("event", R"("name":"upgrade_power","param":"power","value":null)")},
        {"escaped text", [] { Analytics::addResourceEvent(FlowType::Sink, "Coin", 1.0f, "Cannon", "Big \"Bertha\"\n"); },
         expectedLine("resource",
                      R"("flow":"sink","currency":"Coin","amount":1,"itemType":"Cannon","itemId":"Big \"Bertha\"\n")")},
    };
    for (const auto& c : cases) {
        // A new recording for each row keeps the lines of earlier rows out of newLines(), and lets
        // the row check that a successful event logs nothing.
        AnalyticsRecording recording;
        c.send();
        EXPECT_EQ(recording.newLines(), std::vector<std::string>{c.line}) << c.what;
        EXPECT_TRUE(recording.log.empty()) << c.what;
    }
}

TEST_F(AnalyticsTest, AppendsToWhatTheFileAlreadyHolds) {
    AnalyticsRecording recording;
    const std::string earlier = expectedLine("init") + "\n";
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before Analytics appends to the file.
    std::ofstream(recording.file(), std::ios::binary) << earlier;
    Analytics::initialize();
    Analytics::addNamedEvent("start_game_surviral");
    EXPECT_EQ(recording.contents(), earlier + expectedLine("init") + "\n" +
                                        expectedLine("event", R"("name":"start_game_surviral")") + "\n");
}

TEST_F(AnalyticsTest, AnUnwritableDataDirLogsOneErrorAndDropsTheEvents) {
    AnalyticsRecording recording;
    // An ordinary file where a folder would be needed: no folder can be made beneath it, so the
    // event file cannot be opened.
    const std::filesystem::path blocker = recording.dataDir / "not-a-folder";
    std::ofstream(blocker) << "x";
    Analytics::configure(blocker / "data");
    for (int i = 0; i < 3; ++i) Analytics::addNamedEvent("start_game_surviral");
    const auto errors = recording.logLines(engine::LogLevel::Error);
    // Three events failed, but only the first is reported. The assertion also guards the index
    // into errors below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((blocker / "data" / "analytics.jsonl").string()), std::string::npos) << errors[0];

    // Once the disk takes events again they are written, and a new failure is reported anew.
    Analytics::configure(recording.dataDir);
    std::filesystem::create_directory(recording.file());  // a folder where the file should be
    Analytics::initialize();
    std::filesystem::remove(recording.file());
    Analytics::initialize();
    // Taking the file away and putting a folder in its place makes the next event fail only if the
    // path is opened afresh for it; a handle kept open would go on writing to the removed file.
    std::filesystem::remove(recording.file());
    std::filesystem::create_directory(recording.file());
    Analytics::initialize();
    // Counted over the whole test: the blocked data folder, the folder in the file's place, and
    // the same again after one event got through. That one recovery goes with the single info
    // entry.
    EXPECT_EQ(recording.logLines(engine::LogLevel::Error).size(), 3u);
    EXPECT_EQ(recording.logLines(engine::LogLevel::Info).size(), 1u);
}

TEST_F(AnalyticsTest, WithoutADataDirEventsAreDroppedWithOneWarning) {
    AnalyticsRecording recording;
    // An empty path means there is no data folder, and eventFile() is then empty too.
    Analytics::configure({});
    EXPECT_TRUE(Analytics::eventFile().empty());
    Analytics::initialize();
    Analytics::addNamedEvent("start_game_surviral");
    EXPECT_EQ(recording.logLines(engine::LogLevel::Warning).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(recording.file()));
}

// A disk that takes only part of a line (here a file-size limit, as a full disk would) must not
// leave a fragment that the next line would be glued to.
TEST_F(AnalyticsTest, ALineTheDiskTakesOnlyInPartIsCutOffAgain) {
    AnalyticsRecording recording;
    Analytics::initialize();
    // Size in bytes of the file with one complete line, the length it must be cut back to.
    const auto whole = static_cast<rlim_t>(recording.contents().size());

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // A write past the file-size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write come back short or failed, as the code under test has to handle.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Leaves room for ten more bytes, so the next line fits only in part. Only the soft limit is
    // lowered; the hard one stays, so the old value can be put back without privileges.
    limited.rlim_cur = whole + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Analytics::addNamedEvent("win_game", "time_play", 61.25f);
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(recording.contents(), expectedLine("init") + "\n");
    EXPECT_EQ(recording.logLines(engine::LogLevel::Error).size(), 1u);
    // The next event must start on a line of its own, which shows that the cut left the file ready
    // for appending.
    Analytics::initialize();
    EXPECT_EQ(recording.contents(), expectedLine("init") + "\n" + expectedLine("init") + "\n");
}

}  // namespace
