// Drives the settings store with arbitrary keys and values, then reads the folder back with a
// fresh store, as the next run of the game would. Every key must map to its own plain file name,
// and every value must come back byte for byte; removed keys must be gone, nothing else left over.
// Last, one key's file may be replaced by a folder or a FIFO: reading it must report a failure
// (never hang, never crash) and leave the other keys as they were.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyEncoding.h"
#include "engine/storage/SettingsStore.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMostSteps = 8;
// Long enough for every key the game uses; an encoded name stays within the file system's 255 bytes.
constexpr size_t kLongestKey = 80;
constexpr size_t kLongestValue = 512;

fs::path dataDir;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses the encoding, so two keys can only share a file name if they are the same key.
std::optional<std::string> decodeName(std::string_view name) {
    if (name == "%") return std::string();
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') {
            key += name[i];
            continue;
        }
        if (i + 2 >= name.size()) return std::nullopt;
        const int high = hexDigit(name[i + 1]);
        const int low = hexDigit(name[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        key += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return key;
}

void checkEncoding(const std::string& key) {
    const std::string name = engine::encodeKey(key);
    fuzz::require(!name.empty() && name != "." && name != "..", "a key encodes to no file name of its own");
    fuzz::require(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-%") ==
                      std::string::npos,
                  "an encoded name holds a byte outside the plain set");
    fuzz::require(!engine::isTemporaryFileName(name), "an encoded name looks like a temporary file");
    fuzz::require(decodeName(name) == key, "an encoded name does not decode to its key");
}

void clearFolder() {
    std::error_code ignored;
    fs::remove_all(dataDir / "store", ignored);
}

void checkFolder(const std::map<std::string, std::optional<std::string>>& model) {
    std::set<std::string> expected;
    for (const auto& [key, value] : model)
        if (value) expected.insert(engine::encodeKey(key));
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir / "store")) {
        found.insert(entry.path().filename().string());
    }
    fuzz::require(found == expected, "the store folder holds other files than the keys set");
}

}  // namespace

// Puts a folder or a FIFO where the file of key would be; false when the input asks for neither.
bool blockFile(FuzzedDataProvider& input, const engine::SettingsStore& store, const std::string& key) {
    const fs::path file = store.fileFor(key);
    std::error_code ignored;
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: return false;
        case 1: fs::remove(file, ignored); return fs::create_directory(file, ignored);
        default: fs::remove(file, ignored); return ::mkfifo(file.c_str(), 0644) == 0;
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](engine::LogLevel, std::string_view, void*) {}, nullptr);
    dataDir = fuzz::makeScratchFolder("store");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    clearFolder();
    std::map<std::string, std::optional<std::string>> model;
    {
        engine::SettingsStore store(dataDir);
        for (int step = 0; step < kMostSteps && input.remaining_bytes() > 0; ++step) {
            const bool removing = input.ConsumeIntegralInRange<int>(0, 3) == 0;
            const std::string key = input.ConsumeRandomLengthString(kLongestKey);
            checkEncoding(key);
            if (removing) {
                fuzz::require(store.remove(key), "a remove failed: " + store.lastError());
                model[key] = std::nullopt;
            } else {
                const std::string value = input.ConsumeRandomLengthString(kLongestValue);
                fuzz::require(store.set(key, value), "a write failed: " + store.lastError());
                model[key] = value;
            }
            fuzz::require(store.get(key) == model[key], "the store does not hold what it was just given");
        }
    }
    checkFolder(model);
    const engine::SettingsStore reopened(dataDir);
    fuzz::require(!reopened.checkWritable(input.ConsumeIntegralInRange<size_t>(0, 4096)),
                  "a writable store says it cannot be written");
    checkFolder(model);
    const std::string blockedKey = input.ConsumeRandomLengthString(kLongestKey);
    const bool blocked = blockFile(input, reopened, blockedKey);
    for (const auto& [key, value] : model) {
        if (blocked && key == blockedKey) continue;
        fuzz::require(reopened.get(key) == value, "a value read back from the disk differs from the one written");
        fuzz::require(!reopened.readFailure(key), "a key read back reports a read failure");
    }
    if (blocked) {
        fuzz::require(!reopened.get(blockedKey), "a folder or FIFO in a key's place reads as a value");
        fuzz::require(reopened.readFailure(blockedKey).has_value(), "a folder or FIFO in a key's place is not reported");
    }
    return 0;
}
