/*
 * Turns the program's arguments into an Options value or a single error line. Parser walks the
 * arguments once, looks each flag up in kFlags and either sets a bool in Options or hands the text
 * to an apply function, which checks it before the run goes on. Conflicts between flags are
 * checked after the last argument, except for --frames with --seconds, which the two apply
 * functions refuse themselves. parseCommandLine then fills in the default data dir, taken from an
 * Environment function so that the lookup does not depend on getenv. The usage text is kept here
 * as well.
 */
#include "main/CommandLine.h"

#include "engine/core/TextEscape.h"

#include "engine/platform/LocalClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

namespace quenvale::cli {
namespace {

/// nullopt when the flag's value was accepted, otherwise the error line.
using Outcome = std::optional<std::string>;

// Quotes a value for an error line, escaping control bytes so the message stays on one line.
std::string quoted(std::string_view value) { return engine::quotedForLog(value, '\''); }

// Builds the shared form of a bad-value line: flag "seed" with value abc gives --seed:, the quoted
// abc, then the problem text.
std::string flagError(std::string_view flag, std::string_view value, std::string_view problem) {
    return "--" + std::string(flag) + ": " + quoted(value) + " " + std::string(problem);
}

// Kept apart so that callers can word the two failures differently: 5x is not a number, while -5
// is a number outside the range.
enum class NumberStatus { Ok, NotANumber, OutOfRange };

// The empty test is needed because all_of is true for an empty range.
bool isAllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Plain decimal digits only; a minus sign before digits is a number, just never an accepted one.
template <typename Integer>
NumberStatus parseDecimal(std::string_view text, Integer& value) {
    // A lone "-" leaves an empty rest, fails isAllDigits and is reported as not a number by the
    // next line.
    if (text.starts_with('-') && isAllDigits(text.substr(1))) return NumberStatus::OutOfRange;
    if (!isAllDigits(text)) return NumberStatus::NotANumber;
    // Only digits get this far, so the remaining failure is overflow: 99999999999 for an int side
    // comes back as OutOfRange. The value is then left as the caller set it, so callers must look
    // at the status first.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return NumberStatus::OutOfRange;
    return error == std::errc() && end == text.data() + text.size() ? NumberStatus::Ok : NumberStatus::NotANumber;
}

bool endsWithPngIgnoringCase(const std::string& name) {
    constexpr std::string_view kSuffix = ".png";
    // The name must be longer than the suffix, so ".png" alone is refused; this also keeps
    // name.end() - 4 inside the string.
    if (name.size() <= kSuffix.size()) return false;
    return std::equal(kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(), [](char suffix, char c) {
        // Folds only A to Z, independent of the locale: 'P' becomes 'p', so "shot.PNG" matches.
        return suffix == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
}

Outcome applyDataDir(std::string_view value, Options& options) {
    if (value.empty()) return "--data-dir needs a non-empty directory";
    options.dataDir = std::filesystem::path(value);
    return std::nullopt;
}

Outcome applyFrames(std::string_view value, Options& options) {
    // Whichever of the two flags comes second reports the conflict, as the first has already
    // filled its option.
    if (options.seconds) return "--frames and --seconds cannot be combined";
    int64_t frames = 0;
    const NumberStatus status = parseDecimal(value, frames);
    if (status == NumberStatus::NotANumber) return flagError("frames", value, "is not a whole number");
    // "0" parses as Ok and is caught by the lower bound; "-3" and numbers too large for 64 bits
    // arrive as OutOfRange.
    if (status == NumberStatus::OutOfRange || frames < 1) {
        return flagError("frames", value,
                         "is out of range (1.." + std::to_string(std::numeric_limits<int64_t>::max()) + ")");
    }
    options.frames = frames;
    return std::nullopt;
}

Outcome applySeconds(std::string_view value, Options& options) {
    if (options.frames) return "--frames and --seconds cannot be combined";
    // from_chars reads no sign, whitespace or hexadecimal prefix, so those fail as not a number.
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    const bool consumed = end == value.data() + value.size();
    // The whole text must be used, so "5s" fails here. An overflow such as 1e999 is still a
    // well-formed number and passes on to the range message below.
    if (!consumed || (error != std::errc() && error != std::errc::result_out_of_range)) {
        return flagError("seconds", value, "is not a number");
    }
    // from_chars accepts the words "inf" and "nan", so they have to be turned away by value.
    if (std::isnan(seconds) || std::isinf(seconds)) return flagError("seconds", value, "is not a finite number");
    if (error == std::errc::result_out_of_range || !(seconds > 0.0) || seconds > kMaxSeconds) {
        return flagError("seconds", value, "is out of range (more than 0, at most 1e11)");
    }
    options.seconds = seconds;
    return std::nullopt;
}

Outcome applySeed(std::string_view value, Options& options) {
    uint64_t seed = 0;
    switch (parseDecimal(value, seed)) {
    case NumberStatus::NotANumber:
        return flagError("seed", value, "is not a whole number");
    case NumberStatus::OutOfRange:
        return flagError("seed", value,
                         "is out of range (0.." + std::to_string(std::numeric_limits<uint64_t>::max()) + ")");
    case NumberStatus::Ok:
        break;
    }
    options.seed = seed;
    return std::nullopt;
}

Outcome applyNow(std::string_view value, Options& options) {
    options.nowTicks = engine::parseLocalDateTime(value);
    // A failed parse is recognised by nowTicks staying empty after the assignment.
    if (!options.nowTicks) return flagError("now", value, "is not a valid local time (YYYY-MM-DDTHH:MM:SS)");
    return std::nullopt;
}

Outcome applySize(std::string_view value, Options& options) {
    // Splits at the first lower-case x: "720x1280" gives 720 and 1280. With "720x1280x2" the
    // height text is "1280x2", which is not all digits and fails as the wrong form.
    const size_t separator = value.find('x');
    int width = 0;
    int height = 0;
    if (separator == std::string_view::npos) return flagError("size", value, "is not WIDTHxHEIGHT");
    const NumberStatus widthStatus = parseDecimal(value.substr(0, separator), width);
    const NumberStatus heightStatus = parseDecimal(value.substr(separator + 1), height);
    // The form of both sides is tested before either range, so "10xabc" is reported as malformed
    // and not as too small.
    if (widthStatus == NumberStatus::NotANumber || heightStatus == NumberStatus::NotANumber) {
        return flagError("size", value, "is not WIDTHxHEIGHT");
    }
    // The status is needed besides the bounds, because an overflowed side does not store its
    // number.
    const auto inRange = [](NumberStatus status, int side) {
        return status == NumberStatus::Ok && side >= kMinScreenSide && side <= kMaxScreenSide;
    };
    if (!inRange(widthStatus, width) || !inRange(heightStatus, height)) {
        return flagError("size", value,
                         "is out of range (each side " + std::to_string(kMinScreenSide) + ".." +
                             std::to_string(kMaxScreenSide) + ")");
    }
    // Both sides are stored only after both have passed, so a refused size leaves the defaults in
    // place.
    options.width = width;
    options.height = height;
    return std::nullopt;
}

Outcome applyScreenshot(std::string_view value, Options& options) {
    std::filesystem::path path(value);
    // Only the last path component is tested: "shots/.png" and "shots.png/" are refused, the
    // second because its file name is empty.
    if (!endsWithPngIgnoringCase(path.filename().string())) {
        return flagError("screenshot", value, "is not a file name ending in .png");
    }
    options.screenshot = std::move(path);
    return std::nullopt;
}

Outcome applyScene(std::string_view value, Options& options) {
    if (value.empty()) return "--scene needs a non-empty name";
    options.scene = std::string(value);
    return std::nullopt;
}

Outcome applyRecord(std::string_view value, Options& options) {
    if (value.empty()) return "--record needs a non-empty file name";
    options.record = std::filesystem::path(value);
    return std::nullopt;
}

Outcome applyReplay(std::string_view value, Options& options) {
    if (value.empty()) return "--replay needs a non-empty file name";
    options.replay = std::filesystem::path(value);
    return std::nullopt;
}

Outcome applyAds(std::string_view value, Options& options) {
    const std::optional<sdk::adnetwork::FillMode> mode = sdk::adnetwork::parseFillMode(value);
    if (!mode) return flagError("ads", value, "is not an ad network mode (fill, none, fail or slow)");
    options.ads = *mode;
    return std::nullopt;
}

// Every row of kFlags sets exactly one of applyValue and switchField. Parser::apply relies on
// this: it tests switchField and otherwise calls applyValue without a null check.
struct Flag {
    std::string_view name;  // without the leading "--"
    Outcome (*applyValue)(std::string_view value, Options& options);  // null for a switch
    bool Options::*switchField;                                        // null for a flag with a value
};

// A new row is enough for the parser to accept a flag; its conflicts in checkCombinations and its
// lines in usageText are kept separately.
constexpr Flag kFlags[] = {
    {"data-dir", applyDataDir, nullptr},
    {"headless", nullptr, &Options::headless},
    {"frames", applyFrames, nullptr},
    {"seconds", applySeconds, nullptr},
    {"seed", applySeed, nullptr},
    {"now", applyNow, nullptr},
    {"size", applySize, nullptr},
    {"autoplay", nullptr, &Options::autoplay},
    {"screenshot", applyScreenshot, nullptr},
    {"scene", applyScene, nullptr},
    {"ads", applyAds, nullptr},
    {"record", applyRecord, nullptr},
    {"replay", applyReplay, nullptr},
    {"verbose", nullptr, &Options::verbose},
    {"help", nullptr, &Options::help},
    {"version", nullptr, &Options::version},
};

// Names must match in full, with no abbreviations. The result points into the constant table and
// stays valid, as do the name views that Parser::run collects from it.
const Flag* findFlag(std::string_view name) {
    for (const Flag& flag : kFlags) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

// What the flags given together cannot mean; checked once every flag is read.
Outcome checkCombinations(const std::set<std::string_view>& given) {
    const auto has = [&given](std::string_view flag) { return given.contains(flag); };
    if (has("record") && has("replay")) return "--record and --replay cannot be combined";
    if (has("record") && has("scene")) return "--record cannot be combined with --scene (it records the game)";
    // All rules below concern a replay only.
    if (!has("replay")) return std::nullopt;
    if (has("autoplay")) return "--autoplay cannot be combined with --replay (the recording drives the pointer)";
    // The list order decides which flag is named: with --now and --seed both given, --seed is
    // reported wherever it stood.
    for (std::string_view flag : {"seed", "now", "size", "ads", "frames", "seconds", "scene"})
        if (has(flag)) return "--" + std::string(flag) + " cannot be combined with --replay (the recording sets it)";
    return std::nullopt;
}

bool isAbsolute(const std::optional<std::string>& value) {
    return value && !value->empty() && std::filesystem::path(*value).is_absolute();
}

// Reads the arguments in one pass. The position next_ is shared: run() steps over the flag, and
// apply() steps over one more argument when the value is separate.
class Parser {
public:
    explicit Parser(std::span<const std::string_view> args) : args_(args) {}

    // Fills `options`; returns the first error, if any.
    Outcome run(Options& options) {
        std::set<std::string_view> seen;
        // No increment in the loop header, since a flag may use up one argument or two.
        for (next_ = 0; next_ < args_.size();) {
            const std::string_view arg = args_[next_++];
            // A single-dash argument such as "-x" passes this test and ends below as an unknown
            // flag.
            if (!arg.starts_with("-")) return "unexpected argument " + quoted(arg) + " (flags start with --)";
            const size_t equals = arg.find('=');
            // Without an equals sign, find gives npos and substr returns the whole argument. Only
            // the first sign splits, so a value may contain further ones.
            const std::string_view name = arg.substr(0, equals);
            const Flag* flag = name.starts_with("--") ? findFlag(name.substr(2)) : nullptr;
            if (!flag) return "unknown flag " + quoted(name);
            // The table's name is stored, not the argument, so "--seed=1 --seed 2" counts as a
            // repeat.
            if (!seen.insert(flag->name).second) return std::string(name) + " given more than once";
            // No value and an empty value differ: "--data-dir=" passes an empty text, which
            // applyDataDir refuses, while "--data-dir" takes the next argument.
            const std::optional<std::string_view> inlineValue =
                equals == std::string_view::npos ? std::nullopt : std::optional(arg.substr(equals + 1));
            if (Outcome error = apply(*flag, inlineValue, options)) return error;
            // Leaves before checkCombinations, so conflicting flags ahead of --help do not prevent
            // the help.
            if (options.help || options.version) return std::nullopt;
        }
        return checkCombinations(seen);
    }

private:
    Outcome apply(const Flag& flag, std::optional<std::string_view> inlineValue, Options& options) {
        const std::string dashed = "--" + std::string(flag.name);
        if (flag.switchField) {
            // Any equals sign is refused for a switch, even with nothing after it, as in
            // "--headless=".
            if (inlineValue) return dashed + " takes no value (got " + quoted(*inlineValue) + ")";
            options.*flag.switchField = true;
            return std::nullopt;
        }
        if (inlineValue) return flag.applyValue(*inlineValue, options);
        // A following flag is not taken as a value; "--flag=--odd" still passes such a value.
        if (next_ >= args_.size() || args_[next_].starts_with("--")) return dashed + " needs a value";
        return flag.applyValue(args_[next_++], options);
    }

    std::span<const std::string_view> args_;
    size_t next_ = 0;
};

}  // namespace

Environment processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        // Copied at once, because the buffer getenv returns may change when the environment is
        // modified.
        return std::string(value);
    };
}

std::filesystem::path defaultDataDir(const Environment& env) {
    if (const auto xdg = env("XDG_DATA_HOME"); isAbsolute(xdg)) return std::filesystem::path(*xdg) / "quenvale";
    if (const auto home = env("HOME"); isAbsolute(home)) {
        return std::filesystem::path(*home) / ".local" / "share" / "quenvale";
    }
    // The last resort is relative, so it depends on the working directory at start.
    return std::filesystem::path(".") / "quenvale-data";
}

ParseResult parseCommandLine(std::span<const std::string_view> args, const Environment& env) {
    ParseResult result;
    if (Outcome error = Parser(args).run(result.options)) {
        // On failure ok stays false, and options may hold the flags read before the error.
        result.error = std::move(*error);
        return result;
    }
    // A replay without a data dir plays in a fresh one, so that no player's record is touched.
    if (result.options.dataDir.empty() && !result.options.replay) result.options.dataDir = defaultDataDir(env);
    result.ok = true;
    return result;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to leave out the program name. The views point into argv, while Options keeps
    // its own strings and paths, so the result does not depend on the local vector.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args, processEnvironment());
}

// Limits and defaults are written out as literals here; a change to kMinScreenSide, kMaxScreenSide
// or the default width and height in Options has to be repeated in this text.
std::string usageText() {
    return "usage: quenvale [--data-dir DIR] [--headless] [--frames N | --seconds S] [--seed N]\n"
           "                [--now YYYY-MM-DDTHH:MM:SS] [--size WxH] [--autoplay] [--screenshot FILE.png]\n"
           "                [--scene NAME] [--ads fill|none|fail|slow] [--record FILE | --replay FILE]\n"
           "                [--verbose] [--help] [--version]\n"
           "\n"
           "  --data-dir DIR       where the settings store and logs live (default $XDG_DATA_HOME/quenvale,\n"
           "                       else ~/.local/share/quenvale, else ./quenvale-data)\n"
           "  --headless           no window and no audio device; every frame advances game time by 1/60 s\n"
           "                       as fast as the machine allows\n"
           "  --frames N           end the run after N frames as an application quit (the game saves)\n"
           "  --seconds S          end the run after S seconds as an application quit (the game saves)\n"
           "  --seed N             seed the random generator (0..18446744073709551615)\n"
           "  --now TIME           start the local clock at TIME, YYYY-MM-DDTHH:MM:SS; it then advances\n"
           "                       with game time\n"
           "  --size WxH           window or screenshot size in pixels, each side 64..16384 (default\n"
           "                       720x1280; the window is scaled to fit the display); the game fills its\n"
           "                       largest centred 9:16 area, with plain bars beside or above and below\n"
           "  --autoplay           a built-in player drives the pointer: starts runs, follows and shoots\n"
           "                       balls, buys upgrades, answers dialogs, watches offered videos\n"
           "  --screenshot FILE    write the last frame to FILE, which must end in .png; works headless\n"
           "  --scene NAME         open a registered scene instead of the game\n"
           "  --ads MODE           how the local ad network answers: fill (default: every request loads),\n"
           "                       none (no fill), fail (network errors) or slow (loads after 8 s)\n"
           "  --record FILE        write what the run needs to be played again exactly to FILE when it\n"
           "                       ends: seed, clock, size, ad mode, the starting store, every pointer\n"
           "                       event and pause with its frame, and the saved record at the end\n"
           "  --replay FILE        play FILE back, headless or in a window, the recorded pointer alone\n"
           "                       driving the game, and check that the run ends with the recorded saved\n"
           "                       record (status 0; 1 when it differs). It sets the seed, clock, size\n"
           "                       and ad mode and cannot be combined with those flags, --autoplay,\n"
           "                       --frames, --seconds or --scene. Without --data-dir it plays in a\n"
           "                       fresh folder under the temporary folder; a given one must hold no store.\n"
           "                       A file of another version, damaged or truncated exits with status 2\n"
           "  --verbose            also write the debug log to standard error\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "\n"
           "A value follows its flag as --flag VALUE or --flag=VALUE. --help and --version stop reading\n"
           "the arguments after them. A wrong flag or value exits with status 2.\n";
}

void printUsageError(std::ostream& out, const std::string& error) {
    out << "quenvale: " << error << "\n\n" << usageText();
}

}  // namespace quenvale::cli
