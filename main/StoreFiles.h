#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "main/ReplayFile.h"

namespace quenvale {

/// The key of the saved record in the settings store (Preference::DATA; a name that needs no encoding).
inline constexpr std::string_view kRecordKey = "Quenvale";

/// Every file of a settings store folder, by name (leftover temporaries aside); none for a folder
/// that does not exist. Nothing, with `error` set, when one cannot be read.
std::optional<std::vector<replay::StoredFile>> readStoreFiles(const std::filesystem::path& folder, std::string& error);

/// Whether the folder holds no file (or does not exist).
bool isEmptyFolder(const std::filesystem::path& folder);

/// Writes the files into the folder, making it; false with `error` set when one cannot be written.
bool writeStoreFiles(const std::filesystem::path& folder, const std::vector<replay::StoredFile>& files,
                     std::string& error);

}  // namespace quenvale
