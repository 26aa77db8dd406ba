// Build-time tool: draws the game's icon at one size into a PNG, for the installed hicolor icons.
// Usage: quenvale-icon SIZE FILE.png
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "content/art/AppIcon.h"
#include "engine/render/Png.h"

// Parses the size, draws the icon and writes it as a PNG. Exit code 2 means bad arguments or an
// exception while drawing or writing, 1 a PNG that could not be written, and 0 success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quenvale-icon SIZE FILE.png\n");
        return 2;
    }
    const std::string_view sizeText = argv[1];
    int size = 0;
    const auto [end, parsed] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // Both checks are needed: "64px" parses as 64 without an error but stops at the 'p', while
    // "abc" or a number too large for int sets the error.
    if (parsed != std::errc{} || end != sizeText.data() + sizeText.size()) {
        std::fprintf(stderr, "quenvale-icon: '%s' is not a size in pixels\n", argv[1]);
        return 2;
    }
    try {
        std::string error;
        if (!engine::writePng(content::art::drawAppIcon(size), argv[2], error)) {
            std::fprintf(stderr, "quenvale-icon: cannot write %s: %s\n", argv[2], error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quenvale-icon: %s\n", e.what());
        return 2;
    }
    return 0;
}
