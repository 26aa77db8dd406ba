// Records and replays runs of the game itself, as a player and a maintainer would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/ContentVersion.h"
#include "main/ReplayFile.h"

namespace quenvale {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A file that is missing or unreadable comes back as an empty string, not as an error, so a game
// that saved nothing shows up as a failed comparison. Binary mode keeps every byte as it was
// written.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends; the file is
// complete before the next game() reads it.
void spill(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quenvale-replay-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code passed in, a folder that cannot be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    /// Runs the game with `args` in the test's folder (a command line of its own when it names the
    /// game); its exit status, its output in `output`.
    int game(const std::string& args) {
        // When the arguments already name the game they are used as the whole command, which lets
        // a test put environment variables in front of it. Otherwise the quoted path of the game
        // is put before them.
        const bool whole = args.find(QUENVALE_GAME) != std::string::npos;
        // Changing folder first makes relative names such as `played` or `run.qvr` land in the
        // test's own folder. Each call overwrites the file `output`, so the member holds only the
        // latest run's text.
        const std::string command =
            "cd '" + folder.string() + "' && " + (whole ? args : "'" QUENVALE_GAME "' " + args) + " >output 2>&1";
        const int status = std::system(command.c_str());
        output = slurp(folder / "output");
        // If the command did not exit normally the result is -1, which matches none of the
        // statuses the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // An unreadable recording is reported here, but the caller still gets an empty one, because a
    // function that returns a value cannot use ASSERT. Callers therefore assert on what they need
    // before they dereference or index it.
    replay::Recording recorded(const fs::path& file) {
        const replay::ReadResult read = replay::read(slurp(folder / file), running);
        EXPECT_TRUE(read.recording) << read.error;
        return read.recording.value_or(replay::Recording{});
    }

    const replay::Build running{QUENVALE_VERSION, content::contentVersion()};
    fs::path folder;
    std::string output;
};

TEST_F(ReplayRun, AnAutoplayedRunReplaysToTheSameRecord) {
    // A first run leaves a played record behind: the recording starts from it.
    ASSERT_EQ(game("--headless --autoplay --seconds 20 --seed 11 --now 2026-12-25T10:00:00 --data-dir played"), 0) << output;
    // Read now, because the second run saves over the same file.
    const std::string before = slurp(folder / "played/store/Quenvale");
    // The next day: the rewards of a day away are paid, then levels are played.
    ASSERT_EQ(game("--headless --autoplay --seconds 90 --seed 12 --now 2026-12-26T10:00:00 --data-dir played "
                   "--record run.qvr"),
              0)
        << output;
    const std::string after = slurp(folder / "played/store/Quenvale");
    const replay::Recording run = recorded("run.qvr");
    // Asserted, since the next line indexes the list. The stored name is relative to the store
    // folder: `Quenvale`, not `played/store/Quenvale`.
    ASSERT_EQ(run.startStore.size(), 1u);
    EXPECT_EQ(run.startStore[0], (replay::StoredFile{"Quenvale", before}));
    EXPECT_EQ(run.endRecord, after);
    EXPECT_NE(before, after) << "the recorded run should have changed the record";
    EXPECT_EQ(run.seed, 12u);
    // 90 seconds at 60 frames each give 5400, the number the replay's message must repeat below.
    EXPECT_EQ(run.frames(), 90 * 60);
    EXPECT_GT(run.events.size(), 100u);

    // The folder `again` is new and the command gives no seed, date or length, so the starting
    // record and all of these have to come from the recording.
    ASSERT_EQ(game("--headless --replay run.qvr --data-dir again"), 0) << output;
    EXPECT_THAT(output, HasSubstr("replayed 5400 frames: the saved record is the recorded one"));
    EXPECT_EQ(slurp(folder / "again/store/Quenvale"), after);
    // Its analytics come out the same too: the second half of what the played folder holds.
    const std::string replayedEvents = slurp(folder / "again/analytics.jsonl");
    // This reward depends on the day that passed between the two runs, so it appears only if the
    // replay runs on the recorded date and starting record.
    EXPECT_THAT(replayedEvents, HasSubstr("\"itemId\":\"DailyReward\""));
    EXPECT_THAT(replayedEvents, HasSubstr("\"progression\""));
    // The played folder's log holds the events of both runs and the replay's only those of the
    // second, hence the comparison of endings. An empty log would also pass here; the two checks
    // above rule that out.
    EXPECT_TRUE(slurp(folder / "played/analytics.jsonl").ends_with(replayedEvents));
}

TEST_F(ReplayRun, ARunPlayedInAWindowReplaysHeadlessAndInAWindow) {
    // SDL's own start-up keeps memory it never frees, which the leak checker would take for ours.
    const std::string window = "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0 ";
    ASSERT_EQ(game(window + "'" QUENVALE_GAME "' --autoplay --seconds 3 --size 180x320 --data-dir played --record run.qvr"), 0)
        << output;
    const replay::Recording run = recorded("run.qvr");
    // Equal deltas in a row are stored as one run, so a fixed step would leave a single entry.
    EXPECT_GT(run.deltas.size(), 1u) << "a window's frames follow its clock";
    EXPECT_EQ(run.width, 180);
    ASSERT_TRUE(run.endRecord);
    ASSERT_EQ(game("--headless --replay run.qvr --data-dir headless"), 0) << output;
    EXPECT_EQ(slurp(folder / "headless/store/Quenvale"), *run.endRecord);
    ASSERT_EQ(game(window + "'" QUENVALE_GAME "' --replay run.qvr --data-dir windowed"), 0) << output;
    EXPECT_EQ(slurp(folder / "windowed/store/Quenvale"), *run.endRecord);
}

TEST_F(ReplayRun, ARunThatComesOutOtherwiseFailsItsReplay) {
    ASSERT_EQ(game("--headless --autoplay --seconds 5 --seed 3 --data-dir first --record run.qvr"), 0) << output;
    replay::Recording run = recorded("run.qvr");
    ASSERT_TRUE(run.endRecord);
    // Only the expected record is changed. Seed and input stay the same, so the game plays as
    // before and just the final comparison fails.
    const std::string expected = *run.endRecord + "<!-- not what the run saves -->\n";
    run.endRecord = expected;
    // Going through replay::write gives a well-formed file, so the replay is played and ends with
    // status 1 instead of being refused with status 2.
    spill(folder / "edited.qvr", replay::write(run));
    EXPECT_EQ(game("--headless --replay edited.qvr --data-dir second"), 1) << output;
    EXPECT_THAT(output, HasSubstr("differs from the recorded one"));
    // The record that was expected is left in the data folder, where it can be compared with the
    // saved one.
    EXPECT_EQ(slurp(folder / "second/replay-expected-record"), expected);
}

TEST_F(ReplayRun, RefusedReplaysExitWithStatusTwoAndTouchNothing) {
    ASSERT_EQ(game("--headless --autoplay --seconds 2 --seed 3 --data-dir first --record run.qvr"), 0) << output;
    const std::string good = slurp(folder / "run.qvr");
    replay::Recording other = recorded("run.qvr");
    // Everything but the version stays valid, so the version alone must cause the refusal.
    other.build.gameVersion = "0.0.1";
    spill(folder / "other.qvr", replay::write(other));
    spill(folder / "truncated.qvr", good.substr(0, good.size() * 2 / 3));
    // The literal is split because E is a hex digit: written together, the escape would read on as
    // \x7fE.
    spill(folder / "garbage.qvr", "\x7f" "ELF\x02\x01\x01 not a replay\n");
    std::string damaged = good;
    // Flipping one bit in the middle keeps the length, so the file has to be reported as damaged
    // and not as truncated.
    damaged[damaged.size() / 2] ^= 0x20;
    spill(folder / "damaged.qvr", damaged);
    struct Case {
        std::string args;
        std::string_view message;
    };
    const Case cases[] = {
        {"--replay other.qvr", "the replay other.qvr was recorded by Quenvale 0.0.1; this is Quenvale " QUENVALE_VERSION},
        {"--replay truncated.qvr", "the replay truncated.qvr is truncated"},
        {"--replay garbage.qvr", "the replay garbage.qvr is not a Quenvale replay"},
        {"--replay damaged.qvr", "the replay damaged.qvr is damaged"},
        {"--replay missing.qvr", "cannot read the replay missing.qvr"},
        {"--replay run.qvr --data-dir first", "already holds a store"},
        {"--replay run.qvr --autoplay", "--autoplay cannot be combined with --replay"},
        {"--record nowhere/run.qvr --autoplay", "the folder of \"nowhere/run.qvr\" does not exist"},
    };
    const std::string firstRecord = slurp(folder / "first/store/Quenvale");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The case that names `first` tests a folder already in use. The others get `fresh`, which
        // must still not exist afterwards: a refusal comes before the data folder is made.
        const bool dataDirGiven = c.args.find("--data-dir") != std::string::npos;
        EXPECT_EQ(game("--headless " + c.args + (dataDirGiven ? "" : " --data-dir fresh")), 2) << output;
        EXPECT_THAT(output, HasSubstr(std::string(c.message)));
        EXPECT_FALSE(fs::exists(folder / "fresh"));
    }
    EXPECT_EQ(slurp(folder / "first/store/Quenvale"), firstRecord);
}

/// A recorded run kept in the repository, made by scripts/replay-fixtures, and the log line that
/// shows what it is there for.
struct RecordedRun {
    const char* name;
    const char* marker;

    // GoogleTest finds this overload by its name and prints the run's name in its messages, not
    // the raw bytes of the struct.
    friend void PrintTo(const RecordedRun& run, std::ostream* out) { *out << run.name; }
};

// The parameter interface is mixed in separately because the fixture already derives from
// ::testing::Test through ReplayRun.
class RecordedRunReplay : public ReplayRun, public ::testing::WithParamInterface<RecordedRun> {};

TEST_P(RecordedRunReplay, ReplaysToItsRecordedRecord) {
    const fs::path file = fs::path(QUENVALE_SOURCE_DIR) / "tests/main/replays" / (std::string(GetParam().name) + ".qvr");
    // A missing recording skips the test and does not fail it, so a skipped result means that
    // nothing was replayed.
    if (!fs::exists(file)) GTEST_SKIP() << "no recorded run " << file << ": make it with scripts/replay-fixtures";
    ASSERT_EQ(game("--headless --replay '" + file.string() + "' --data-dir run"), 0)
        << output << "(when the game was meant to change, remake the recorded runs with scripts/replay-fixtures)";
    // Status 0 says the records agree; the marker also proves that the run still passes through
    // the event it was kept for.
    EXPECT_THAT(slurp(folder / "run/quenvale.log"), HasSubstr(GetParam().marker));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RecordedRunReplay,
    ::testing::Values(RecordedRun{"level-won", "[PlayController] --> IeNextLevel(): level 1 cleared"},
                      RecordedRun{"boss-killed", "[FrameGame] --> EndBoss(): the boss is beaten"},
                      RecordedRun{"second-chance", "Dialog second chance rewarded video is earned reward"}),
    [](const ::testing::TestParamInfo<RecordedRun>& run) {
        // GoogleTest accepts only letters, digits and underscores in these names, so `level-won`
        // becomes `levelwon`.
        std::string name = run.param.name;
        std::erase(name, '-');
        return name;
    });

}  // namespace
}  // namespace quenvale
