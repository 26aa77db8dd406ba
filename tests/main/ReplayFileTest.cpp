/*
 * Tests the replay file format by writing a recording to text and reading it back. One sample
 * recording, rich in awkward values, feeds all the tests: it must survive the round trip, match
 * the expected text, and be refused once damaged. Damage comes in two sorts. Plain damage must be
 * caught by the checksum or the file's outer shape, while damage with a renewed checksum must be
 * caught by the checks on each field.
 */
#include "main/ReplayFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace quenvale::replay {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Kind = InputEvent::Kind;

// The game version and the content id of the reading build. A different version is refused;
// different content is only flagged.
const Build kBuild{"0.1.0", "c0ffee"};

// Holds values that are easily lost in text: the largest 64-bit seed, zero bytes, very small
// floats and a stored value that looks like a checksum line. The tests below quote its written
// form, so a change here means changing their strings and counts too.
Recording sample() {
    Recording r;
    r.build = kBuild;
    r.seed = 18446744073709551615ull;
    r.clockStartTicks = 639'000'000'000'000'000;
    r.timeZone = "Europe/Paris";
    r.width = 1080;
    r.height = 1920;
    r.ads = sdk::adnetwork::FillMode::Slow;
    // Values are kept byte for byte, line ends and zero bytes included.
    r.startStore = {{"Quenvale", "<DataGame>\n  <Coin>5</Coin>\n</DataGame>\n"},
                    {"Quenvale.unreadable", std::string("a\0b\n\nchecksum 0000000000000000\n", 30)}};
    // Runs of equal frame times, each a count and a delta in seconds: 3 + 1 + 2 makes 6 frames.
    r.deltas = {{3, 1.0f / 60.0f}, {1, 0.3333334f}, {2, 0.0f}};
    // Each event starts with its frame, which may repeat but not go back. The last one is at frame
    // 6, equal to the frame count and still valid; 7 is refused below.
    r.events = {{1, Kind::Press, 360.0f, 640.25f}, {1, Kind::Move, 0.1f, -3.5e-7f}, {2, Kind::Pause},
                {4, Kind::Resume}, {4, Kind::Cancel, 1.0f, 2.0f}, {5, Kind::Key, 0, 0, 12, 1.0f},
                {5, Kind::Pad, 0, 0, 0, 0.0f}, {5, Kind::Axis, 0, 0, 3, -0.75f}, {5, Kind::ReleaseAll},
                {5, Kind::PointerDevice}, {6, Kind::Release, 719.99994f, 1e-30f}};
    // 40 bytes with its line ends, the length that the end line states in the written file.
    r.endRecord = "<DataGame>\n  <Coin>9</Coin>\n</DataGame>\n";
    return r;
}

// A body as written, its checksum line made anew: damage that a checksum cannot see.
std::string rechecked(std::string bytes) {
    // Searches from the end, because a stored value in the sample contains the same word and a
    // forward search would cut the file there.
    bytes.erase(bytes.rfind("checksum "));
    // Sixteen hex digits and the closing zero.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(checksum(bytes)));
    return bytes + "checksum " + digits + "\n";
}

// Changes only the first match, so the searched text must be specific enough to hit the intended
// line.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    // Names the text that was not found. The replace below throws for that position, so the test
    // cannot go on with undamaged bytes.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    // The other extreme: no end record, no time zone, no stored files and no events.
    Recording noEnd = sample();
    noEnd.endRecord.reset();
    noEnd.timeZone.clear();
    noEnd.startStore.clear();
    noEnd.events.clear();
    for (const Recording& r : {sample(), noEnd}) {
        const ReadResult read = replay::read(write(r), kBuild);
        ASSERT_TRUE(read.recording) << read.error;
        EXPECT_EQ(*read.recording, r);
        EXPECT_FALSE(read.otherContent);
    }
    // The count comes from the runs of deltas, not from the last event.
    EXPECT_EQ(sample().frames(), 6);
}

// Fixes the exact layout, including the shortest digits that read back as the same float: 1/60 is
// written as 0.016666668.
TEST(ReplayFile, TheFileIsTextAPersonCanRead) {
    const std::string text = write(sample());
    EXPECT_THAT(text, StartsWith("QUENVALE-REPLAY 1\ngame 0.1.0\ncontent c0ffee\nseed 18446744073709551615\n"));
    EXPECT_THAT(text, HasSubstr("\nzone Europe/Paris\nsize 1080x1920\nads slow\nstore 2\nfile Quenvale 40\n<DataGame>"));
    EXPECT_THAT(text, HasSubstr("\ndeltas 3\n3 0.016666668\n1 0.3333334\n2 0\nevents 11\n1 press 360 640.25\n"));
    EXPECT_THAT(text, HasSubstr("\n2 pause\n4 resume\n4 cancel 1 2\n5 key 12 1\n5 pad 0 0\n5 axis 3 -0.75\n"
                                "5 release-all\n5 pointer-device\n6 release 719.99994 1e-30\nend 40\n"));
}

TEST(ReplayFile, AnotherBuildsContentIsReadButFlagged) {
    // Only the content id differs, so the recording is still returned.
    const ReadResult read = replay::read(write(sample()), {"0.1.0", "another"});
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_TRUE(read.otherContent);
}

TEST(ReplayFile, RefusedFilesSayWhy) {
    const std::string good = write(sample());
    struct Case {
        std::string bytes;
        std::string_view why;
    };
    const Case cases[] = {
        {"", "is empty"},
        {"<?xml version=\"1.0\"?>\n<DataGame/>\n", "is not a Quenvale replay"},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "is not a Quenvale replay"},
        {"QUENVALE-REPLAY", "is not a Quenvale replay"},
        {"QUENVALE-REPLAY 1", "is truncated"},
        {replaced(good, "QUENVALE-REPLAY 1", "QUENVALE-REPLAY 2"), "was written in replay format 2; this build reads format 1"},
        {replaced(good, "QUENVALE-REPLAY 1", "QUENVALE-REPLAY one"), "is damaged: line 1: the format version"},
        {good.substr(0, good.size() / 2), "is truncated: it does not end with its checksum line"},
        {good.substr(0, good.size() - 1), "is truncated"},
        {good + "more\n", "is truncated"},
        {replaced(good, "<Coin>9", "<Coin>8"), "is damaged: its checksum does not match its contents"},
        {rechecked(replaced(good, "game 0.1.0", "game 0.2.0")),
         "was recorded by Quenvale 0.2.0; this is Quenvale 0.1.0 (a replay plays back only in the version that made it)"},
        {rechecked(replaced(good, "game 0.1.0", "game 0.1.0\r")), "is damaged: line 2: a version is not one printable word"},
        {rechecked(replaced(good, "file Quenvale 40", "file ../Quenvale 40")), "is damaged: line 10: a store file's name"},
        {rechecked(replaced(good, "file Quenvale.unreadable", "file Quenvale")), "a store file is listed twice"},
        {rechecked(replaced(good, "file Quenvale 40", "file Quenvale 4000")), "a value of 4000 bytes runs past its end"},
        {rechecked(replaced(good, "zone Europe/Paris", "zone ../../etc/passwd")), "the time zone is not a zone name"},
        {rechecked(replaced(good, "size 1080x1920", "size 1080x19200")), "the size is out of range"},
        {rechecked(replaced(good, "ads slow", "ads often")), "the ad mode"},
        {rechecked(replaced(good, "clock 639", "clock -639")), "the clock is off the calendar"},
        {rechecked(replaced(good, "3 0.016666668", "3 nan")), "a delta is not a number"},
        {rechecked(replaced(good, "3 0.016666668", "0 0.016666668")), "a frame count is out of range"},
        {rechecked(replaced(good, "3 0.016666668", "3 -0.5")), "a delta is negative"},
        {rechecked(replaced(good, "6 release", "7 release")), "an event's frame is out of order or past the run"},
        {rechecked(replaced(good, "2 pause", "0 pause")), "an event's frame is out of order or past the run"},
        {rechecked(replaced(good, "1 press 360", "1 press inf")), "an event's x is not a number"},
        {rechecked(replaced(good, "1 press", "1 tap")), "an event's kind is not one this build knows"},
        {rechecked(replaced(good, "2 pause", "2 pause 1 2")), "an event of its kind has values"},
        {rechecked(replaced(good, "5 key 12 1", "5 key 256 1")), "an event's code is out of range"},
        {rechecked(replaced(good, "5 axis 3 -0.75", "5 axis 3")), "an event's value is not a number"},
        {rechecked(replaced(good, "events 11", "events 12")), "is damaged"},
        {rechecked(replaced(good, "end 40", "end 41")), "runs past its end"},
        {rechecked(replaced(good, "</DataGame>\n\nchecksum", "</DataGame>\n\nextra\nchecksum")), "more follows the end record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 80));
        const ReadResult read = replay::read(c.bytes, kBuild);
        EXPECT_FALSE(read.recording);
        EXPECT_THAT(read.error, HasSubstr(std::string(c.why)));
        // The reason has to stay on one line, whatever bytes the file held.
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
    }
}

// Goes through all the damage of two simple kinds instead of picking samples, so no byte of the
// file may go unchecked.
TEST(ReplayFile, EveryCutAndEveryFlippedBitIsRefused) {
    const std::string good = write(sample());
    // Stops one short of the full size, as the whole file is valid; size 0 is the empty file.
    for (std::size_t size = 0; size < good.size(); ++size) {
        const ReadResult read = replay::read(std::string_view(good).substr(0, size), kBuild);
        ASSERT_FALSE(read.recording) << "accepted the first " << size << " bytes";
        // Shorter cuts may not hold the whole opening word yet and are refused for other reasons,
        // such as being empty.
        if (size > kMagic.size()) {
            // A cut just after a stored value's own checksum-like line reads as damage instead.
            EXPECT_THAT(read.error, AnyOf(StartsWith("is truncated"), StartsWith("is damaged"))) << size;
        }
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            // A fresh copy each time, so exactly one bit differs from the good file.
            std::string damaged = good;
            // The checksum line is covered too. Flipping bit 5 of a hex letter there only changes
            // its case, a (0x61) to A (0x41), and must still be refused.
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            ASSERT_FALSE(replay::read(damaged, kBuild).recording) << "accepted a flip of bit " << bit << " of byte " << at;
        }
    }
}

}  // namespace
}  // namespace quenvale::replay
