#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Generated assets kept on disk between runs, so a warm start reads its pictures and sounds
/// instead of making them again. One file per entry, stamped with the content version that made
/// it and a checksum of its bytes: an entry of another version is simply rebuilt, a damaged one
/// is logged, dropped and rebuilt, and nothing here ever throws. With no folder configured the
/// cache holds nothing and every asset is made afresh (the tests' default).
class AssetCache {
public:
    /// `folder` empty turns the disk cache off. The version names what made the assets: entries
    /// written under another version are treated as missing.
    static void configure(std::filesystem::path folder, std::string version);
    static bool enabled();
    static std::filesystem::path folder();

    /// $QUENVALE_CACHE_DIR when set (empty turns the cache off), else $XDG_CACHE_HOME/quenvale,
    /// else ~/.cache/quenvale; empty when none can be found.
    static std::filesystem::path defaultFolder();

    /// The payload stored under `key`, or nothing when it is missing, of another version or damaged.
    static std::optional<std::string> read(std::string_view key);
    /// Stores `payload` under `key`, replacing the file whole (a reader never sees half of it).
    /// A failure is logged once and otherwise ignored: the asset is simply made again next run.
    static void write(std::string_view key, std::string_view payload);

    /// The checksum kept with each entry (exposed for tests that damage entries on purpose).
    static std::uint64_t checksum(std::string_view bytes);
};

}  // namespace engine
