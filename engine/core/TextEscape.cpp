/*
 * Copies text byte by byte into quotes, writing awkward bytes as hex, so a tab becomes \x09.
 */
#include "engine/core/TextEscape.h"

#include <cstdio>

namespace engine {

std::string quotedForLog(std::string_view text, char quote) {
    std::string out(1, quote);
    for (const char ch : text) {
        // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and pass as control bytes.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || ch == quote || ch == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + quote;
}

}  // namespace engine
