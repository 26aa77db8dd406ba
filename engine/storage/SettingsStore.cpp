/*
 * Keeps settings in a map in memory, backed by one file per key. The const readers go through
 * cached, which loads a key on first use and remembers the outcome, absence included, in mutable
 * maps. set and remove change the map first and the disk second, then hand the result to record,
 * which updates the writable flag and the last failure together.
 */
#include "engine/storage/SettingsStore.h"

#include <cerrno>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"
#include "engine/storage/KeyEncoding.h"

namespace engine {

namespace {

// Keys may hold any byte; they are shown escaped so a log entry stays one line.
std::string printable(std::string_view key) { return quotedForLog(key, '"'); }

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& dataDir) : folder_(dataDir / "store") { openFolder(); }

void SettingsStore::openFolder() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // An already existing folder is not an error. After a failure the store stays usable, and each
    // later set still tries the disk.
    if (ec) {
        writable_ = false;
        lastFailure_ = FileError::fromErrno("create folder", ec.value());
        lastError_ = "SettingsStore: cannot create " + folder_.string() + " (" + ec.message() +
                     "); settings are kept in memory only";
        Log::error(lastError_);
        return;
    }
    if (const int left = removeLeftoverTemporaries(folder_); left > 0) {
        Log::warning("SettingsStore: could not delete " + std::to_string(left) + " leftover temporary file(s) in " +
                     folder_.string());
    }
}

std::optional<std::string> SettingsStore::get(std::string_view key) const { return cached(key); }

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const std::optional<std::string>& value = cached(key);
    return value ? *value : std::string(fallback);
}

bool SettingsStore::has(std::string_view key) const { return cached(key).has_value(); }

bool SettingsStore::set(std::string_view key, std::string_view value) {
    cache_.insert_or_assign(std::string(key), std::string(value));
    // The new value supersedes the file that could not be read, so the old read failure is dropped
    // even if the write below fails.
    if (auto it = readFailures_.find(key); it != readFailures_.end()) readFailures_.erase(it);
    return record(writeFileAtomically(folder_, encodeKey(key), value), "save", key);
}

bool SettingsStore::remove(std::string_view key) {
    // Stores nullopt instead of erasing the entry; otherwise the next read would load the file
    // again, which may still exist if the removal failed.
    cache_.insert_or_assign(std::string(key), std::nullopt);
    return record(removeFileDurably(folder_, encodeKey(key)), "remove", key);
}

std::filesystem::path SettingsStore::fileFor(std::string_view key) const { return folder_ / encodeKey(key); }

const std::optional<std::string>& SettingsStore::cached(std::string_view key) const {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // Inserting into a std::map does not move its elements, so references returned earlier stay
    // valid when other keys are loaded.
    return cache_.emplace(std::string(key), load(key)).first->second;
}

std::optional<std::string> SettingsStore::load(std::string_view key) const {
    const std::filesystem::path file = fileFor(key);
    FileRead read = readWholeFile(file);
    if (read.error) {
        readFailures_.insert_or_assign(std::string(key), *read.error);
        // The file is left alone: it may be the player's only copy of their progress.
        Log::error("SettingsStore: cannot read " + printable(key) + " from " + file.string() + " (" +
                   read.error->describe() + "); treating it as unset");
    }
    // After a read error this is nullopt, so cached records the key as absent and later reads do
    // not retry the file.
    return std::move(read.bytes);
}

std::optional<FileError> SettingsStore::readFailure(std::string_view key) const {
    // Called for its side effect: readFailures_ is filled only when a key is first loaded.
    cached(key);
    if (auto it = readFailures_.find(key); it != readFailures_.end()) return it->second;
    return std::nullopt;
}

std::optional<FileError> SettingsStore::checkWritable(std::size_t bytes) const {
    std::error_code ec;
    // When ec carries no code, as with a plain file in the folder's place, ENOENT stands in.
    if (!std::filesystem::is_directory(folder_, ec)) return FileError::fromErrno("open folder", ec ? ec.value() : ENOENT);
    return tryWriting(folder_, bytes);
}

bool SettingsStore::record(const std::optional<FileError>& error, std::string_view action, std::string_view key) {
    // One success clears an earlier failure, whichever key that was for.
    writable_ = !error;
    lastFailure_ = error;
    if (!error) {
        lastError_.clear();
        return true;
    }
    lastError_ = "SettingsStore: could not " + std::string(action) + " " + printable(key) + " in " + folder_.string() +
                 " (" + error->describe() + "); the change is kept in memory only";
    Log::error(lastError_);
    return false;
}

}  // namespace engine
