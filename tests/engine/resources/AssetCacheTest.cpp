/*
 * Exercises the on-disk asset cache through its static calls: payloads written and read back by
 * key, entries of other content, damaged files, a folder that is absent or blocked, and the choice
 * of the default folder. The cache settings and the log sink are shared by the whole process, so
 * the fixture points both at its own folder and warning list before each of its tests and resets
 * them afterwards. Warnings are collected as text, which lets a test tell a plain miss from a
 * reported problem. The default folder test works on environment variables instead and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/AssetCache.h"

namespace {

using engine::AssetCache;

class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, so tests run at the same time in separate
        // processes do not delete each other's entries.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("asset_cache_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before TearDown may have left entries, and entryFile() counts on finding
        // just one file.
        std::filesystem::remove_all(folder);
        AssetCache::configure(folder, "content-1");
        engine::Log::setSink(
            [](engine::LogLevel level, std::string_view line, void* user) {
                // The sink takes a plain function with a user pointer, so the lambda captures
                // nothing and gets the list through `user`. The line is copied because a
                // string_view does not own its text.
                if (level == engine::LogLevel::Warning) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
            },
            &warnings);
    }
    void TearDown() override {
        // The sink points at `warnings`, which dies with the fixture, so it has to be taken out
        // first.
        engine::Log::setSink(nullptr, nullptr);
        AssetCache::configure({}, {});
        std::filesystem::remove_all(folder);
    }

    /// The one entry file in the folder.
    std::filesystem::path entryFile() {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
        // ASSERT_EQ cannot be used in a function that returns a value. A wrong count is recorded
        // as a failure and the test goes on, with an empty path when there is no file.
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? std::filesystem::path() : files.front();
    }

    std::string fileBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the next read of the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::filesystem::path folder;
    std::vector<std::string> warnings;
};

TEST_F(AssetCacheTest, KeepsPayloadsByKeyAcrossRunsOfTheSameContent) {
    // Zero bytes here and non-text bytes in `sound` show that a payload is kept by its length:
    // stopping at the first zero would give back an empty string.
    const std::string pixels(4096, '\0');
    std::string sound = "left right \x01\x02\xff";
    AssetCache::write("art/Images/Backgrounds/bg_0@540x960", pixels);
    AssetCache::write("sound/Audios/background", sound);
    EXPECT_EQ(AssetCache::read("art/Images/Backgrounds/bg_0@540x960"), pixels);
    EXPECT_EQ(AssetCache::read("sound/Audios/background"), sound);
    EXPECT_EQ(AssetCache::read("sound/Audios/never written"), std::nullopt);

    // Writing again replaces the entry whole.
    AssetCache::write("sound/Audios/background", "shorter");
    // The old payload had 14 bytes and this one has 7, so overwriting in place without cutting the
    // file would leave a tail.
    EXPECT_EQ(AssetCache::read("sound/Audios/background"), "shorter");

    // Other content stamps its own entries: this build's are missing to it, and come back.
    AssetCache::configure(folder, "content-2");
    EXPECT_EQ(AssetCache::read("sound/Audios/background"), std::nullopt);
    AssetCache::configure(folder, "content-1");
    EXPECT_EQ(AssetCache::read("sound/Audios/background"), "shorter");
    // Neither a key never written nor an entry of other content counts as damage, so both are
    // missed silently.
    EXPECT_TRUE(warnings.empty());
}

/// `bytes` with one bit of the byte `fromEnd` bytes before the end turned over.
std::string flipped(std::string bytes, std::size_t fromEnd) {
    // Counts from 1 for the last byte; a count beyond the size leaves the bytes as they are.
    if (fromEnd <= bytes.size()) bytes[bytes.size() - fromEnd] = static_cast<char>(bytes[bytes.size() - fromEnd] ^ 0x10);
    return bytes;
}

TEST_F(AssetCacheTest, ADamagedEntryIsLoggedRemovedAndReadsAsMissing) {
    struct Damage {
        std::string name;
        std::function<std::string(std::string)> apply;
    };
    // With 1000 payload bytes, 3 from the end lies inside the payload, 1001 is the last header
    // byte and 1002 the one before it. Cutting 100 bytes leaves the header whole with 900 bytes
    // behind it.
    const std::vector<Damage> damages = {
        {"a flipped payload byte", [](std::string b) { return flipped(std::move(b), 3); }},
        {"a cut-off tail", [](std::string b) { return b.substr(0, b.size() - 100); }},
        {"an empty file", [](std::string) { return std::string(); }},
        {"a file of something else", [](std::string) { return std::string("<svg>not a cached asset</svg>"); }},
        {"a header cut inside its version", [](std::string b) { return b.substr(0, 12); }},
        // The checksum is the last header field, just before the 1000 payload bytes.
        {"a flipped checksum byte", [](std::string b) { return flipped(std::move(b), 1000 + 2); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        warnings.clear();
        AssetCache::write("sound/clip", std::string(1000, 'x'));
        const std::filesystem::path file = entryFile();
        writeBytes(file, d.apply(fileBytes(file)));
        EXPECT_EQ(AssetCache::read("sound/clip"), std::nullopt);
        // Stops the test on a wrong count, since the next line indexes the list.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("damaged"), std::string::npos) << warnings[0];
        // The removal also leaves the folder empty for the next round, where entryFile() again
        // expects one file.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(AssetCacheTest, WithoutAFolderNothingIsKeptAndAnUnwritableFolderOnlyWarnsOnce) {
    AssetCache::configure({}, "content-1");
    EXPECT_FALSE(AssetCache::enabled());
    AssetCache::write("sound/clip", "samples");
    EXPECT_EQ(AssetCache::read("sound/clip"), std::nullopt);
    // SetUp configured this very folder, so this also shows that configuring alone does not create
    // it.
    EXPECT_FALSE(std::filesystem::exists(folder));

    // A plain file where the folder should be.
    std::filesystem::create_directories(folder.parent_path());
    writeBytes(folder, "in the way");
    AssetCache::configure(folder, "content-1");
    AssetCache::write("sound/a", "samples");
    AssetCache::write("sound/b", "samples");
    EXPECT_EQ(AssetCache::read("sound/a"), std::nullopt);
    // Two failed writes and a read share one warning, so a full or read-only disk does not fill
    // the log.
    EXPECT_EQ(warnings.size(), 1u);
    std::filesystem::remove(folder);
}

TEST(AssetCacheFolder, TheUserCacheFolderUnlessTheGameIsToldOtherwise) {
    struct Case {
        const char* chosen;  // QUENVALE_CACHE_DIR; null when unset
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // The chosen folder wins as it stands, then an absolute XDG folder, then .cache under the home
    // folder; a relative XDG path is passed over.
    const Case cases[] = {
        {nullptr, "/xdg/cache", "/home/player", "/xdg/cache/quenvale"},
        {nullptr, nullptr, "/home/player", "/home/player/.cache/quenvale"},
        {nullptr, "relative/cache", "/home/player", "/home/player/.cache/quenvale"},
        {"/tmp/assets", "/xdg/cache", "/home/player", "/tmp/assets"},
        {"", "/xdg/cache", "/home/player", ""},  // set but empty: no disk cache
        {nullptr, nullptr, nullptr, ""},
    };
    auto set = [](const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); };
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    // The values are copied into strings because a later setenv may invalidate what getenv
    // returned.
    for (const char* name : {"QUENVALE_CACHE_DIR", "XDG_CACHE_HOME", "HOME"})
        saved.emplace_back(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    for (const Case& c : cases) {
        set("QUENVALE_CACHE_DIR", c.chosen);
        set("XDG_CACHE_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(AssetCache::defaultFolder(), c.expected) << c.expected;
    }
    // Puts back each variable, unsetting those that were unset, so later tests in this process see
    // the environment they started with.
    for (const auto& [name, value] : saved) set(name, value ? value->c_str() : nullptr);
}

}  // namespace
