#include "engine/storage/KeyEncoding.h"

namespace engine {
namespace {

bool isPlain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0x0F];
}

}  // namespace

std::string encodeKey(std::string_view key) {
    // A lone "%" can never come out of the escaping below, so the empty key cannot collide.
    if (key.empty()) return "%";
    const bool escapeAll = key == "." || key == "..";
    std::string name;
    name.reserve(key.size());
    for (char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (isPlain(c) && !escapeAll) {
            name += ch;
        } else {
            appendEscaped(name, c);
        }
    }
    return name;
}

}  // namespace engine
