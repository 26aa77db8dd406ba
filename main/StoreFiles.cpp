/*
 * Copies a settings store between its folder and a list of named byte blocks in memory. Reading
 * gives the list in name order and writing puts such a list back, one atomic write per file.
 * Failures come back as a one-line message in `error`, which is left untouched on success.
 */
#include "main/StoreFiles.h"

#include <algorithm>
#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace quenvale {

std::optional<std::vector<replay::StoredFile>> readStoreFiles(const std::filesystem::path& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<replay::StoredFile> files;
    std::error_code ec;
    if (!fs::exists(folder, ec)) return files;
    // A failed step ends the loop with `ec` set, which is checked after it; `typeError` is
    // separate, so an entry whose type can't be read is skipped without ending the listing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (engine::isTemporaryFileName(name) || !it->is_regular_file(typeError)) continue;
        engine::FileRead read = engine::readWholeFile(it->path());
        if (!read.bytes) {
            error = "cannot read " + it->path().string() + (read.error ? ": " + read.error->describe() : "");
            return std::nullopt;
        }
        files.push_back({name, std::move(*read.bytes)});
    }
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Directory order is unspecified; sorting makes equal folders give equal lists.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

bool isEmptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return !std::filesystem::exists(folder, ec) || std::filesystem::is_empty(folder, ec);
}

bool writeStoreFiles(const std::filesystem::path& folder, const std::vector<replay::StoredFile>& files,
                     std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const replay::StoredFile& file : files) {
        // Atomic per file, not for the set: files written before a failure stay.
        if (const auto failure = engine::writeFileAtomically(folder, file.name, file.bytes)) {
            error = "cannot write " + (folder / file.name).string() + ": " + failure->describe();
            return false;
        }
    }
    return true;
}

}  // namespace quenvale
