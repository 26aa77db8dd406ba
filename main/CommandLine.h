#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sdk/adnetwork/AdNetwork.h"

namespace quenvale::cli {

/// What a wrong flag or value makes the program exit with.
inline constexpr int kUsageErrorExitCode = 2;

inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 16384;
/// Keeps a run's length in ticks and in frames at any plausible rate inside 64 bits (about 3170 years).
inline constexpr double kMaxSeconds = 1e11;

struct Options {
    std::filesystem::path dataDir;
    bool headless = false;
    std::optional<int64_t> frames;   // > 0
    std::optional<double> seconds;   // > 0, finite, at most kMaxSeconds
    std::optional<uint64_t> seed;
    std::optional<int64_t> nowTicks;  // engine local-clock ticks
    int width = 720;
    int height = 1280;
    bool autoplay = false;
    std::optional<std::filesystem::path> screenshot;  // ends in ".png", any case
    std::optional<std::string> scene;                 // non-empty; existence is checked by the caller
    sdk::adnetwork::FillMode ads = sdk::adnetwork::FillMode::Fill;
    std::optional<std::filesystem::path> record;  // non-empty
    std::optional<std::filesystem::path> replay;  // non-empty; the data dir stays empty unless given
    bool verbose = false;
    bool help = false;
    bool version = false;

    bool operator==(const Options&) const = default;
};

struct ParseResult {
    bool ok = false;
    Options options;
    std::string error;  // one line naming the flag and the bad value; empty when ok
};

/// Looks up an environment variable; nullopt when it is not set.
using Environment = std::function<std::optional<std::string>(const char* name)>;

/// The real process environment (getenv).
Environment processEnvironment();

/// $XDG_DATA_HOME/quenvale, else $HOME/.local/share/quenvale, else ./quenvale-data. A variable
/// that is unset, empty or not an absolute path is skipped.
std::filesystem::path defaultDataDir(const Environment& env);

/// Parses the arguments after the program name. Flags take "--flag value" or "--flag=value".
/// A replay brings its own seed, clock, size, ad mode and length and drives the pointer itself, so
/// the flags setting those are refused with it, as are --record and --scene.
/// Arguments are read in order and the first error is reported. --help or --version ends parsing
/// where it stands: later arguments are not examined, so "--help" after a typo still shows the
/// typo, while "--help" before anything shows the usage.
ParseResult parseCommandLine(std::span<const std::string_view> args, const Environment& env);
ParseResult parseCommandLine(int argc, const char* const* argv);

/// The usage block followed by one line (or two) per flag.
std::string usageText();

/// "quenvale: <error>" and the usage, as main prints them before exiting with kUsageErrorExitCode.
void printUsageError(std::ostream& out, const std::string& error);

}  // namespace quenvale::cli
