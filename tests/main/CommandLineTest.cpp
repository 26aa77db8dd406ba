/*
 * Tests how command-line arguments become Options or a one-line error. Two tables drive the bulk
 * of it: valid lines state how the result differs from the defaults, and bad lines state a phrase
 * the error must contain. The environment is passed in as a function, so the default data folder
 * is tested without touching the real variables. The remaining tests cover that default, the
 * argc/argv overload and the usage text.
 */
#include "main/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quenvale::cli {
namespace {

using ::testing::HasSubstr;
using Args = std::vector<std::string_view>;

// Builds a lookup that answers from a fixed map. The map is moved into the returned function,
// which therefore owns it and can outlive this call; capturing the parameter by reference would
// leave it dangling.
Environment fakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        // An unset variable gives nullopt while one set to nothing gives an empty string, so tests
        // can tell the two cases apart.
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// Both variables are set, so the default folder comes from XDG_DATA_HOME: /xdg/quenvale, as
// defaults() expects.
const Environment kEnvironment = fakeEnvironment({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}});

// What an empty command line gives under kEnvironment. The data folder is the only field that
// differs from a fresh Options.
Options defaults() {
    Options options;
    options.dataDir = "/xdg/quenvale";
    return options;
}

// A command line and its effect, written as a change to the defaults, so that a case names only
// the fields it sets. The plain function pointer accepts only lambdas that capture nothing.
struct ValidCase {
    Args args;
    void (*expect)(Options&);  // turns the defaults into the expected options
};

// The cases also fix how a line is split. A value may follow its flag or an equals sign, and only
// the first equals sign splits, so --data-dir=/tmp/a=b keeps a=b. A following word with a single
// dash is taken as the value. --help or --version ends the reading: --bogus and stray after --help
// raise no error, and --version --help sets version alone.
const ValidCase kValidCases[] = {
    {{}, [](Options&) {}},
    {{"--data-dir", "/tmp/q"}, [](Options& o) { o.dataDir = "/tmp/q"; }},
    {{"--data-dir=/tmp/a=b"}, [](Options& o) { o.dataDir = "/tmp/a=b"; }},
    {{"--data-dir", "-odd"}, [](Options& o) { o.dataDir = "-odd"; }},
    {{"--data-dir=--odd"}, [](Options& o) { o.dataDir = "--odd"; }},
    {{"--headless", "--frames", "600", "--seed", "42", "--now", "2026-12-23T08:05:09", "--size", "1080x1920",
      "--autoplay", "--screenshot", "out/Shot.PNG", "--scene", "Gallery", "--ads", "slow", "--verbose"},
     [](Options& o) {
         o.headless = true;
         o.frames = 600;
         o.seed = 42;
         // Ticks of 100 nanoseconds since 0001-01-01T00:00:00. The date is 739,972 days on, and
         // 08:05:09 is 29,109 seconds, which makes 63,933,609,909 seconds, times ten million.
         o.nowTicks = 639'336'099'090'000'000;
         o.width = 1080;
         o.height = 1920;
         o.autoplay = true;
         o.screenshot = "out/Shot.PNG";
         o.scene = "Gallery";
         o.ads = sdk::adnetwork::FillMode::Slow;
         o.verbose = true;
     }},
    {{"--frames=007"}, [](Options& o) { o.frames = 7; }},
    {{"--ads=fill"}, [](Options& o) { o.ads = sdk::adnetwork::FillMode::Fill; }},
    {{"--ads", "none"}, [](Options& o) { o.ads = sdk::adnetwork::FillMode::NoFill; }},
    {{"--ads", "fail"}, [](Options& o) { o.ads = sdk::adnetwork::FillMode::Fail; }},
    {{"--frames", "9223372036854775807"}, [](Options& o) { o.frames = INT64_MAX; }},
    {{"--seconds=2.5"}, [](Options& o) { o.seconds = 2.5; }},
    {{"--seconds", "1e3"}, [](Options& o) { o.seconds = 1000.0; }},
    {{"--seconds", "0.001"}, [](Options& o) { o.seconds = 0.001; }},
    {{"--seed=0"}, [](Options& o) { o.seed = 0; }},
    {{"--seed", "18446744073709551615"}, [](Options& o) { o.seed = UINT64_MAX; }},
    {{"--size=64x16384"}, [](Options& o) { o.width = 64; o.height = 16384; }},
    {{"--screenshot=shot.png"}, [](Options& o) { o.screenshot = "shot.png"; }},
    {{"--now=0001-01-01T00:00:00"}, [](Options& o) { o.nowTicks = 0; }},
    {{"--record", "run.qvr", "--autoplay", "--seed", "3", "--now", "0001-01-01T00:00:00", "--size", "90x160", "--ads",
      "none", "--seconds", "90"},
     [](Options& o) {
         o.record = "run.qvr";
         o.autoplay = true;
         o.seed = 3;
         // The first moment of the calendar counts as tick 0, so zero is a real time here and
         // cannot stand for "not given".
         o.nowTicks = 0;
         o.width = 90;
         o.height = 160;
         // The word on the command line is none, while the mode it selects is called NoFill.
         o.ads = sdk::adnetwork::FillMode::NoFill;
         o.seconds = 90.0;
     }},
    // A replay without a data dir keeps it empty: it plays in a fresh folder, not the player's.
    {{"--replay=run.qvr", "--headless", "--screenshot", "end.png"},
     [](Options& o) {
         o.replay = "run.qvr";
         // Undoes the folder that defaults() fills in from the environment.
         o.dataDir.clear();
         o.headless = true;
         o.screenshot = "end.png";
     }},
    {{"--replay", "run.qvr", "--data-dir", "/tmp/r"}, [](Options& o) { o.replay = "run.qvr"; o.dataDir = "/tmp/r"; }},
    {{"--replay", "run.qvr", "--autoplay", "--help"}, [](Options& o) { o.replay = "run.qvr"; o.dataDir.clear(); o.autoplay = true; o.help = true; }},
    {{"--help"}, [](Options& o) { o.help = true; }},
    {{"--headless", "--help", "--bogus", "stray"}, [](Options& o) { o.headless = true; o.help = true; }},
    {{"--version", "--help"}, [](Options& o) { o.version = true; }},
};

TEST(CommandLine, ValidCommandLinesGiveTheirOptions) {
    for (const ValidCase& c : kValidCases) {
        // Adds the arguments to a failure message, as the cases share the same assertions.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ParseResult result = parseCommandLine(c.args, kEnvironment);
        // ASSERT leaves the whole test at the first refused line, so the cases after it do not
        // run.
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.error, "");
        // Starts from fresh defaults for each case, so no change carries over from the one before.
        Options expected = defaults();
        c.expect(expected);
        // Compares the whole Options, not just the field a case is about, so that a side effect on
        // another field can show.
        EXPECT_EQ(result.options, expected);
    }
}

// A command line that must be refused, with a part of the error it must give. A phrase may stop
// early, as the one for --help=1 does, which leaves the rest of the message free to change.
struct BadCase {
    Args args;
    std::string_view phrase;
};

// The order of checks matters in several cases. --bogus before --help is still an error, because
// reading stops only once --help is reached. A following word that starts with two dashes is not
// taken as a value, so --now --headless lacks one, whereas -5 is read as a number and found out of
// range. Numbers too large for their type, such as 9223372036854775808 for --frames, are out of
// range too, not malformed. Flags that exclude each other are refused in either order.
const BadCase kBadCases[] = {
    {{"--bogus"}, "unknown flag '--bogus'"},
    {{"--Headless"}, "unknown flag '--Headless'"},
    {{"-h"}, "unknown flag '-h'"},
    {{"--"}, "unknown flag '--'"},
    {{"--bogus=1"}, "unknown flag '--bogus'"},
    {{"--bogus", "--help"}, "unknown flag '--bogus'"},
    {{"game"}, "unexpected argument 'game'"},
    {{"--headless", "extra"}, "unexpected argument 'extra'"},
    {{"--seed"}, "--seed needs a value"},
    {{"--now", "--headless"}, "--now needs a value"},
    {{"--headless=yes"}, "--headless takes no value (got 'yes')"},
    {{"--help=1"}, "--help takes no value"},
    {{"--seed", "1", "--seed", "2"}, "--seed given more than once"},
    {{"--verbose", "--verbose"}, "--verbose given more than once"},
    {{"--frames", "5", "--seconds", "1"}, "--frames and --seconds cannot be combined"},
    {{"--seconds=1", "--frames=5"}, "--frames and --seconds cannot be combined"},
    {{"--frames", "abc"}, "--frames: 'abc' is not a whole number"},
    {{"--frames", "1.5"}, "--frames: '1.5' is not a whole number"},
    {{"--frames", "+5"}, "--frames: '+5' is not a whole number"},
    {{"--frames="}, "--frames: '' is not a whole number"},
    {{"--frames", "0"}, "--frames: '0' is out of range"},
    {{"--frames", "-5"}, "--frames: '-5' is out of range"},
    {{"--frames", "9223372036854775808"}, "--frames: '9223372036854775808' is out of range"},
    {{"--seconds", "0"}, "--seconds: '0' is out of range"},
    {{"--seconds", "-1"}, "--seconds: '-1' is out of range"},
    {{"--seconds", "2e11"}, "--seconds: '2e11' is out of range"},
    {{"--seconds", "1e400"}, "--seconds: '1e400' is out of range"},
    {{"--seconds", "nan"}, "--seconds: 'nan' is not a finite number"},
    {{"--seconds", "inf"}, "--seconds: 'inf' is not a finite number"},
    {{"--seconds", "1s"}, "--seconds: '1s' is not a number"},
    {{"--seconds", " 1"}, "--seconds: ' 1' is not a number"},
    {{"--seconds", "+1"}, "--seconds: '+1' is not a number"},
    {{"--seconds="}, "--seconds: '' is not a number"},
    {{"--seed", "seven"}, "--seed: 'seven' is not a whole number"},
    {{"--seed", "-1"}, "--seed: '-1' is out of range"},
    {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is out of range"},
    {{"--now", "2026-02-29T00:00:00"}, "--now: '2026-02-29T00:00:00' is not a valid local time"},
    {{"--now", "2026-12-23 08:05:09"}, "--now: '2026-12-23 08:05:09' is not a valid local time"},
    {{"--now", "2026-12-23"}, "--now: '2026-12-23' is not a valid local time"},
    {{"--size", "720"}, "--size: '720' is not WIDTHxHEIGHT"},
    {{"--size", "720X1280"}, "--size: '720X1280' is not WIDTHxHEIGHT"},
    {{"--size", "720x"}, "--size: '720x' is not WIDTHxHEIGHT"},
    {{"--size", "x1280"}, "--size: 'x1280' is not WIDTHxHEIGHT"},
    {{"--size", "720x1280x2"}, "--size: '720x1280x2' is not WIDTHxHEIGHT"},
    {{"--size", "63x1280"}, "--size: '63x1280' is out of range (each side 64..16384)"},
    {{"--size", "720x16385"}, "--size: '720x16385' is out of range"},
    {{"--size", "99999999999x1280"}, "--size: '99999999999x1280' is out of range"},
    {{"--size", "-720x1280"}, "--size: '-720x1280' is out of range"},
    {{"--screenshot", "shot.jpg"}, "--screenshot: 'shot.jpg' is not a file name ending in .png"},
    {{"--screenshot", "png"}, "--screenshot: 'png' is not a file name ending in .png"},
    {{"--screenshot", ".png"}, "--screenshot: '.png' is not a file name ending in .png"},
    {{"--screenshot", "out/.png"}, "--screenshot: 'out/.png' is not a file name ending in .png"},
    {{"--screenshot", "shot.png/"}, "--screenshot: 'shot.png/' is not a file name ending in .png"},
    {{"--screenshot="}, "--screenshot: '' is not a file name ending in .png"},
    {{"--scene", ""}, "--scene needs a non-empty name"},
    {{"--ads", "bogus"}, "--ads: 'bogus' is not an ad network mode (fill, none, fail or slow)"},
    {{"--ads", "Fill"}, "--ads: 'Fill' is not an ad network mode"},
    {{"--ads="}, "--ads: '' is not an ad network mode"},
    {{"--ads"}, "--ads needs a value"},
    {{"--scene="}, "--scene needs a non-empty name"},
    {{"--data-dir", ""}, "--data-dir needs a non-empty directory"},
    {{"--data-dir="}, "--data-dir needs a non-empty directory"},
    {{"--seed", "4\n2"}, "--seed: '4\\x0a2' is not a whole number"},
    {{"--record="}, "--record needs a non-empty file name"},
    {{"--replay", ""}, "--replay needs a non-empty file name"},
    {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be combined"},
    {{"--record", "a", "--scene", "Gallery"}, "--record cannot be combined with --scene"},
    {{"--autoplay", "--replay", "b"}, "--autoplay cannot be combined with --replay"},
    {{"--replay", "b", "--autoplay"}, "--autoplay cannot be combined with --replay"},
    {{"--replay", "b", "--seed", "1"}, "--seed cannot be combined with --replay (the recording sets it)"},
    {{"--replay", "b", "--now", "2026-12-23T08:05:09"}, "--now cannot be combined with --replay"},
    {{"--replay", "b", "--size", "720x1280"}, "--size cannot be combined with --replay"},
    {{"--replay", "b", "--ads", "fill"}, "--ads cannot be combined with --replay"},
    {{"--replay", "b", "--frames", "10"}, "--frames cannot be combined with --replay"},
    {{"--seconds", "10", "--replay", "b"}, "--seconds cannot be combined with --replay"},
    {{"--replay", "b", "--scene", "Gallery"}, "--scene cannot be combined with --replay"},
};

TEST(CommandLine, BadCommandLinesNameTheFlagAndValue) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ParseResult result = parseCommandLine(c.args, kEnvironment);
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.error, HasSubstr(std::string(c.phrase)));
        // A value can hold a line break itself. The --seed case with one expects it back as the
        // four characters \x0a, which keeps the message on one line.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "error must stay on one line";
    }
}

// XDG_DATA_HOME comes first, then HOME with .local/share, then a folder below the current one. The
// first two count only when they hold an absolute path; an empty or relative value is passed over
// as if unset.
TEST(CommandLine, DefaultDataDirFollowsTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/quenvale"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/quenvale"},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/quenvale"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/quenvale"},
        {{{"XDG_DATA_HOME", "/xdg"}}, "/xdg/quenvale"},
        {{{"HOME", ""}}, "./quenvale-data"},
        {{{"HOME", "home/p"}}, "./quenvale-data"},
        {{}, "./quenvale-data"},
    };
    for (const Case& c : cases) {
        const Environment env = fakeEnvironment(c.variables);
        // Paths compare element by element without being normalized, so the leading dot in
        // ./quenvale-data is part of what is expected.
        EXPECT_EQ(defaultDataDir(env), c.expected) << ::testing::PrintToString(c.variables);
        // Checks that the parser uses the same default when no --data-dir is given.
        const ParseResult result = parseCommandLine(Args{}, env);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.options.dataDir, c.expected);
    }
}

// An explicit folder must win without a single lookup, not merely override a default that was
// worked out first.
TEST(CommandLine, GivenDataDirDoesNotConsultTheEnvironment) {
    int lookups = 0;
    // Counts calls through a reference to the local counter, and reports each variable as unset.
    const Environment counting = [&lookups](const char*) -> std::optional<std::string> {
        ++lookups;
        return std::nullopt;
    };
    const ParseResult result = parseCommandLine(Args{"--data-dir", "/d"}, counting);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.options.dataDir, "/d");
    EXPECT_EQ(lookups, 0);
}

TEST(CommandLine, ArgvOverloadSkipsTheProgramName) {
    // The count passed below is 4 and leaves out the closing null pointer. If the program name
    // were not skipped, it would be refused as an unexpected argument. Giving --data-dir makes the
    // expected folder independent of the machine's own environment.
    const char* argv[] = {"quenvale", "--headless", "--data-dir", "/d", nullptr};
    const ParseResult result = parseCommandLine(4, argv);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.dataDir, "/d");

    // The errors of this overload must come through as well, not only its successes.
    const char* bad[] = {"quenvale", "--bogus", nullptr};
    EXPECT_FALSE(parseCommandLine(2, bad).ok);
}

TEST(CommandLine, UsageExplainsEveryFlag) {
    const std::string usage = usageText();
    // A new flag has to be added to this list by hand; nothing here notices one that the usage
    // text lacks.
    for (const char* flag : {"--data-dir DIR", "--headless", "--frames N", "--seconds S", "--seed N", "--now TIME",
                             "--size WxH", "--autoplay", "--screenshot FILE", "--scene NAME", "--ads MODE",
                             "--record FILE", "--replay FILE", "--verbose", "--help",
                             "--version"}) {
        // The line break and two spaces tie the match to the start of a flag's own entry, so a
        // mention inside another flag's description does not count.
        EXPECT_THAT(usage, HasSubstr(std::string("\n  ") + flag)) << flag;
    }
    // The fallback folder has to be named in the help, as it is used when neither variable gives a
    // usable path.
    EXPECT_THAT(usage, HasSubstr("./quenvale-data"));

    std::ostringstream out;
    printUsageError(out, "unknown flag '--bogus'");
    // The full output is fixed: program name, message, a blank line, then the same usage text as
    // above.
    EXPECT_EQ(out.str(), "quenvale: unknown flag '--bogus'\n\n" + usage);
}

}  // namespace
}  // namespace quenvale::cli
