#pragma once
#include <string>
#include <string_view>

namespace engine {

/// `text` between `quote` marks, control bytes, the quote mark and backslashes written as \xNN,
/// so that outside input always stays one readable line in a log or error message.
std::string quotedForLog(std::string_view text, char quote = '"');

}  // namespace engine
