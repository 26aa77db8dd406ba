#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/GameStartup.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/save/XmlValueForms.h"

namespace quenvale {

// Failures show values in their document form.
inline void PrintTo(const DateTime& value, std::ostream* out) { *out << XmlValueForms::Format(value); }
inline void PrintTo(const DataGame& record, std::ostream* out) { *out << "\n" << RecordXml::Write(record); }

}  // namespace quenvale

namespace quenvale::save_test {

/// Sets the process's time zone (a POSIX TZ string) for a scope and restores the previous one.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) previous_ = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

/// A run of the game per test on a fresh data dir, with no Preference loaded yet; warnings and
/// errors logged meanwhile are collected.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quenvale-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dataDir = pattern;
        engine::Log::setSink(&collect, &problems);
        startup = std::make_unique<GameStartup>(startupIn(dataDir));
        store = startup->engine().settings();
    }

    void TearDown() override {
        store = nullptr;
        startup.reset();
        engine::Log::setSink(nullptr, nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    /// What the disk holds under key, read by a store of its own.
    std::optional<std::string> onDisk(std::string_view key) const { return engine::SettingsStore(dataDir).get(key); }

    /// Loads the record afresh from the store, as a new run of the game would.
    DataGame& loadFresh() {
        Preference::ForgetInstance();
        return Preference::Instance().DataGame;
    }

    /// The record the disk holds now, read without touching the live one.
    DataGame loadFreshFromDisk() const {
        const std::optional<std::string> text = onDisk("Quenvale");
        RecordReadResult read = text ? RecordXml::Read(*text) : RecordReadResult{};
        return read.Record ? *read.Record : DataGame{};
    }

    /// A run with its settings store in `folder`.
    static GameStartupConfig startupIn(const std::filesystem::path& folder) {
        GameStartupConfig config;
        config.engine.folders.data = folder;
        return config;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<GameStartup> startup;
    engine::SettingsStore* store = nullptr;  // its settings store
    std::vector<std::string> problems;  // warning and error lines

private:
    static void collect(engine::LogLevel level, std::string_view line, void* user) {
        if (level >= engine::LogLevel::Warning) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
    }
};

inline bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
inline bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace quenvale::save_test
