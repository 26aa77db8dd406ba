/*
 * Stores each payload in a file of its own behind a header that read() checks field by field, in
 * the order header() wrote it. Folder, version and the warning flag are shared by all threads;
 * read() and write() copy the first two under the lock and do their disk work outside it, so a
 * slow disk does not hold up other callers. A new entry is written under a temporary name and
 * renamed into place only when complete.
 */
#include "engine/resources/AssetCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyEncoding.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "QVASSET1";

struct State {
    // Guards every field below.
    std::mutex mutex;
    std::filesystem::path folder;
    std::string version;
    // Set by the first failed write, so that later ones stay quiet; configure() clears it.
    bool warnedWrite = false;
};

State& state() {
    static State s;
    return s;
}

// Lowest byte first, whatever the machine's own order: 0x0102 is stored as 02 01 and six zero
// bytes.
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// With fewer than 8 bytes left it fails and changes neither argument. The cast through unsigned
// char matters: a signed 0xff would widen to all ones and spoil the higher bytes.
bool takeU64(std::string_view& in, std::uint64_t& v) {
    if (in.size() < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[static_cast<std::size_t>(i)])) << (8 * i);
    in.remove_prefix(8);
    return true;
}

// The stored length is compared with what is left before it is used, so a damaged length fails
// here. `text` is a view into the same buffer as `in`.
bool takeText(std::string_view& in, std::string_view& text) {
    std::uint64_t size = 0;
    if (!takeU64(in, size) || size > in.size()) return false;
    text = in.substr(0, static_cast<std::size_t>(size));
    in.remove_prefix(static_cast<std::size_t>(size));
    return true;
}

/// magic, version, key, payload size, checksum, payload.
std::string header(std::string_view version, std::string_view key, std::string_view payload) {
    std::string out(kMagic);
    // Lengths go before the texts, so a version or key may contain any byte without needing a
    // separator.
    putU64(out, version.size());
    out += version;
    putU64(out, key.size());
    out += key;
    putU64(out, payload.size());
    putU64(out, AssetCache::checksum(payload));
    return out;
}

std::filesystem::path entryFile(const std::filesystem::path& folder, std::string_view key) {
    return folder / (encodeKey(key) + ".asset");
}

}  // namespace

// A read or write that has already copied the settings finishes with the old ones.
void AssetCache::configure(std::filesystem::path folder, std::string version) {
    std::lock_guard lock(state().mutex);
    state().folder = std::move(folder);
    state().version = std::move(version);
    state().warnedWrite = false;
}

bool AssetCache::enabled() {
    std::lock_guard lock(state().mutex);
    return !state().folder.empty();
}

std::filesystem::path AssetCache::folder() {
    std::lock_guard lock(state().mutex);
    return state().folder;
}

std::filesystem::path AssetCache::defaultFolder() {
    // A variable that is set but empty is returned as an empty path and does not fall through to
    // the next choice.
    if (const char* chosen = std::getenv("QUENVALE_CACHE_DIR")) return std::filesystem::path(chosen);
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "quenvale";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "quenvale";
    return {};
}

// Changing any step here makes every entry already on disk fail its check. 20 bytes are taken as
// two words and then 4 single bytes.
std::uint64_t AssetCache::checksum(std::string_view bytes) {
    // FNV-1a over 64-bit words (then the tail bytes): quick on megabytes of pixels, and any
    // flipped or lost byte changes it.
    std::uint64_t hash = 0xcbf29ce484222325ull ^ bytes.size();
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * kPrime;
        // Multiplying carries a change only towards the higher bits; this brings it back down to
        // the lower ones.
        hash ^= hash >> 29;
    }
    for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    return hash ^ (hash >> 32);
}

std::optional<std::string> AssetCache::read(std::string_view key) {
    std::filesystem::path folderNow;
    std::string version;
    {
        std::lock_guard lock(state().mutex);
        folderNow = state().folder;
        version = state().version;
    }
    if (folderNow.empty()) return std::nullopt;
    const std::filesystem::path file = entryFile(folderNow, key);
    std::error_code ec;
    // A missing entry is the normal cold start, so it is not logged.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    FileRead got = readWholeFile(file);
    if (!got.bytes) return std::nullopt;

    std::string_view in = *got.bytes;
    std::string_view storedVersion, storedKey;
    std::uint64_t size = 0, sum = 0;
    // The prefix is removed only once it has matched, as a file shorter than the magic could not
    // give it up. After the last field `in` holds just the payload.
    const bool framed = in.substr(0, kMagic.size()) == kMagic && (in.remove_prefix(kMagic.size()), true) &&
                        takeText(in, storedVersion) && takeText(in, storedKey) && takeU64(in, size) &&
                        takeU64(in, sum);
    if (framed && storedVersion != version) return std::nullopt;  // made by another build: rebuilt quietly
    // The size must match exactly, so a file cut short and one with extra bytes both fail.
    if (!framed || storedKey != key || size != in.size() || checksum(in) != sum) {
        Log::warning("[AssetCache] --> read(): the cached '" + std::string(key) + "' in " + file.string() +
                     " is damaged; it is made again");
        // Dropped so that the next read finds it missing and does not warn again.
        std::filesystem::remove(file, ec);
        return std::nullopt;
    }
    // A copy, because `in` points into `got`, which ends with this call.
    return std::string(in);
}

void AssetCache::write(std::string_view key, std::string_view payload) {
    std::filesystem::path folderNow;
    std::string version;
    {
        std::lock_guard lock(state().mutex);
        folderNow = state().folder;
        version = state().version;
    }
    if (folderNow.empty()) return;
    // The process id separates runs and the counter separates calls within one run, giving names
    // such as ".x.asset.4211.0.tmp".
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path file = entryFile(folderNow, key);
    // A name of its own per writer, so runs sharing the cache never write into one file.
    std::string temporaryName = ".";
    temporaryName += file.filename().string();
    for (const std::string& part : {std::to_string(::getpid()), std::to_string(counter++), std::string("tmp")}) {
        temporaryName += '.';
        temporaryName += part;
    }
    // In the same folder as the entry, so the rename stays on one file system and can replace the
    // old file in one step.
    const std::filesystem::path temporary = folderNow / temporaryName;
    std::error_code ec;
    std::filesystem::create_directories(folderNow, ec);
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string head = header(version, key, payload);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
        // The writes are buffered, so a full disk may show only at the flush. The block then
        // closes the stream before the rename.
        ok = static_cast<bool>(out.flush());
    }
    if (ok) {
        std::filesystem::rename(temporary, file, ec);
        ok = !ec;
    }
    if (ok) return;
    std::filesystem::remove(temporary, ec);
    std::lock_guard lock(state().mutex);
    if (state().warnedWrite) return;
    state().warnedWrite = true;
    Log::warning("[AssetCache] --> write(): cannot keep generated assets in " + folderNow.string() +
                 "; they are made again on each run");
}

}  // namespace engine
