#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/storage/AtomicFile.h"

namespace sdk::analytics {

/// Appends one line (its newline included) to `file`, creating the file when it is missing. A
/// line the disk takes only in part is cut off again, so the file keeps ending on a whole line and
/// the next line is not glued to a fragment.
std::optional<engine::FileError> appendLine(const std::filesystem::path& file, std::string_view line);

}  // namespace sdk::analytics
