// Feeds arbitrary argument lists to the command-line parser: the input is split into arguments at
// each NUL byte. A refusal must be one line naming the problem; what is accepted must lie inside
// the documented ranges and parse back to the same options when written out as flags again.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/LocalClock.h"
#include "fuzz/FuzzCheck.h"
#include "main/CommandLine.h"

namespace cli = quenvale::cli;

namespace {

// Turns raw bytes into argument views, parses them and judges the result. A refusal has its
// message checked and is printed as a usage error, which ends the run. An accepted result goes
// through the range checks first and is then written as flags and parsed a second time. Both
// parses are handed the same fixed environment, so a difference between them comes from the flags
// and not from the machine.
constexpr size_t kMostArguments = 32;

// Cuts without copying: the views point into the input, which must outlive them. "a\0\0b" gives
// "a", "" and "b", while a NUL at the very end adds no empty argument. Whatever follows the 32nd
// argument is dropped.
std::vector<std::string_view> splitArguments(std::string_view input) {
    std::vector<std::string_view> args;
    while (!input.empty() && args.size() < kMostArguments) {
        const size_t end = input.find('\0');
        args.push_back(input.substr(0, end));
        // The last argument has no NUL after it. Going on would wrap npos + 1 to 0, remove nothing
        // and push the same tail again until the limit.
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return args;
}

// Only HOME is set, to a fixed path, so the real environment of the machine cannot change a
// result.
std::optional<std::string> environment(const char* name) {
    if (std::string_view(name) == "HOME") return "/home/player";
    return std::nullopt;
}

// Without a precision, to_chars writes the fewest digits that read back as exactly the same
// double. std::to_string keeps six decimals and would turn 0.0000001 into 0.000000, which is no
// longer above zero. No NUL is written, so result.ptr marks the end.
std::string shortest(double value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

void checkRanges(const cli::Options& options) {
    // A replay given no data dir plays in a fresh one made at start-up.
    fuzz::require(!options.dataDir.empty() || options.replay, "accepted without a data dir");
    // --help and --version stop reading before the flags are weighed together.
    const bool stopped = options.help || options.version;
    fuzz::require(stopped || !(options.record && options.replay), "accepted both --record and --replay");
    if (options.replay && !stopped) {
        // These test whether a flag was given, not its value, so a seed of 0 counts as given.
        fuzz::require(!options.autoplay && !options.seed && !options.nowTicks && !options.frames && !options.seconds &&
                          !options.scene,
                      "accepted --replay with a flag the recording sets");
    }
    // Unlike the two checks above, this one holds even when --help or --version cut the reading
    // short.
    fuzz::require(!(options.frames && options.seconds), "accepted both --frames and --seconds");
    if (options.frames) fuzz::require(*options.frames >= 1, "accepted frames below 1");
    if (options.seconds) {
        fuzz::require(std::isfinite(*options.seconds) && *options.seconds > 0.0 && *options.seconds <= cli::kMaxSeconds,
                      "accepted seconds out of range");
    }
    if (options.nowTicks) {
        fuzz::require(*options.nowTicks >= engine::kMinTicks && *options.nowTicks <= engine::kMaxTicks,
                      "accepted a time outside the calendar");
    }
    fuzz::require(options.width >= cli::kMinScreenSide && options.width <= cli::kMaxScreenSide &&
                      options.height >= cli::kMinScreenSide && options.height <= cli::kMaxScreenSide,
                  "accepted a screen size out of range");
    if (options.scene) fuzz::require(!options.scene->empty(), "accepted an empty scene name");
    fuzz::require(!(options.help && options.version), "read past --help or --version");
}

// The options as flags, each in its --flag=VALUE form; --help and --version last, as they stop parsing.
std::vector<std::string> asArguments(const cli::Options& options) {
    std::vector<std::string> args;
    // Options that are not set are left out, not written with an empty value, so the second parse
    // must leave them unset too.
    if (!options.dataDir.empty()) args.push_back("--data-dir=" + options.dataDir.string());
    if (options.headless) args.push_back("--headless");
    if (options.frames) args.push_back("--frames=" + std::to_string(*options.frames));
    if (options.seconds) args.push_back("--seconds=" + shortest(*options.seconds));
    if (options.seed) args.push_back("--seed=" + std::to_string(*options.seed));
    if (options.nowTicks) args.push_back("--now=" + engine::formatLocalDateTime(*options.nowTicks));
    // A replay refuses the flags of the defaults it brings.
    if (!options.replay) args.push_back("--size=" + std::to_string(options.width) + "x" + std::to_string(options.height));
    if (options.autoplay) args.push_back("--autoplay");
    if (options.screenshot) args.push_back("--screenshot=" + options.screenshot->string());
    if (options.scene) args.push_back("--scene=" + *options.scene);
    // For a replay the second parse has to arrive at the same mode without the flag, or the
    // comparison fails.
    if (!options.replay) args.push_back("--ads=" + std::string(sdk::adnetwork::fillModeName(options.ads)));
    if (options.record) args.push_back("--record=" + options.record->string());
    if (options.replay) args.push_back("--replay=" + options.replay->string());
    if (options.verbose) args.push_back("--verbose");
    if (options.help) args.push_back("--help");
    if (options.version) args.push_back("--version");
    return args;
}

void checkWrittenOutAgain(const cli::Options& options) {
    const std::vector<std::string> written = asArguments(options);
    // The views borrow from the strings in written, which therefore has to stay alive and
    // unchanged through the parse.
    const std::vector<std::string_view> views(written.begin(), written.end());
    const cli::ParseResult again = cli::parseCommandLine(views, environment);
    fuzz::require(again.ok, "the accepted options written out are refused: " + again.error);
    fuzz::require(again.options == options, "the accepted options written out parse as other options");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input gives an empty list, so the parser also runs with no arguments.
    const std::vector<std::string_view> args = splitArguments(std::string_view(reinterpret_cast<const char*>(data), size));
    const cli::ParseResult result = cli::parseCommandLine(args, environment);
    if (!result.ok) {
        fuzz::require(!result.error.empty(), "refused without a reason");
        fuzz::require(fuzz::isOneLine(result.error), "the reason is not one line: " + result.error);
        // Printing goes to a string, which exercises the usage text without filling the terminal;
        // its content is not checked.
        std::ostringstream shown;
        cli::printUsageError(shown, result.error);
        return 0;
    }
    fuzz::require(result.error.empty(), "accepted with an error: " + result.error);
    checkRanges(result.options);
    checkWrittenOutAgain(result.options);
    return 0;
}
