#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// A fresh folder for a target's files, removed when the run ends. Memory-backed when the
/// machine has it: every store and analytics write syncs, which a disk makes slow.
inline std::filesystem::path makeScratchFolder(std::string_view name) {
    namespace fs = std::filesystem;
    static fs::path made;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / ("quenvale-fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    made = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(made, ignored);
    });
    return made;
}

}  // namespace fuzz
