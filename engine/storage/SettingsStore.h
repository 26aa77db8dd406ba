#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/AtomicFile.h"

namespace engine {

/// The game's key-value settings: one file per key in <dataDir>/store, holding the value's bytes
/// exactly. Reads come from memory (each file is loaded on first use); every change is written
/// through at once and crash-safely, so the file holds the old value or the new one, never a mix.
/// When the disk refuses a write the store logs it and carries on with the value in memory.
/// Not thread-safe: use one store from one thread.
class SettingsStore {
public:
    explicit SettingsStore(const std::filesystem::path& dataDir);

    /// The running engine's store (see StartupConfig::folders); null without one.
    static SettingsStore* processStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) = default;
    SettingsStore& operator=(SettingsStore&&) = default;

    std::optional<std::string> get(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback) const;
    bool has(std::string_view key) const;

    /// Returns whether the value reached the disk; memory holds it either way.
    bool set(std::string_view key, std::string_view value);
    /// Returns whether the file is gone from the disk; memory forgets the key either way.
    bool remove(std::string_view key);

    /// <dataDir>/store
    const std::filesystem::path& folder() const { return folder_; }
    /// The file that holds key (its name percent-encoded).
    std::filesystem::path fileFor(std::string_view key) const;

    /// False while the latest disk change failed, or the folder could not be created and no
    /// write has succeeded since.
    bool writable() const { return writable_; }
    /// The log line of that failure; empty when writable.
    const std::string& lastError() const { return lastError_; }
    /// That failure itself; nullopt when writable.
    const std::optional<FileError>& lastFailure() const { return lastFailure_; }
    /// Why the file of key could not be read, when it exists but could not be; nullopt otherwise.
    std::optional<FileError> readFailure(std::string_view key) const;
    /// Whether a value of `bytes` bytes could be written now, without changing any value.
    std::optional<FileError> checkWritable(std::size_t bytes) const;

private:
    const std::optional<std::string>& cached(std::string_view key) const;
    std::optional<std::string> load(std::string_view key) const;
    bool record(const std::optional<FileError>& error, std::string_view action, std::string_view key);
    void openFolder();

    std::filesystem::path folder_;
    mutable std::map<std::string, std::optional<std::string>, std::less<>> cache_;  // nullopt: known absent
    mutable std::map<std::string, FileError, std::less<>> readFailures_;
    bool writable_ = true;
    std::string lastError_;
    std::optional<FileError> lastFailure_;
};

}  // namespace engine
