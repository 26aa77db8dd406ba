/*
 * Ties the two font paths to loaders that search the system for a DejaVu file and open it, so
 * registerFonts() has to run before font() asks for either.
 */
#include "content/art/Fonts.h"

#include "engine/render/Font.h"
#include "engine/resources/Resources.h"

namespace content::art {

void registerFonts() {
    engine::Resources<engine::Font>::add(kFontBold, [] {
        return engine::Font::open(engine::Font::findSystemFont("DejaVuSans-Bold.ttf"));
    });
    engine::Resources<engine::Font>::add(kFontRegular, [] {
        return engine::Font::open(engine::Font::findSystemFont("DejaVuSans.ttf"));
    });
}

std::shared_ptr<engine::Font> font(const std::string& path) { return engine::Resources<engine::Font>::load(path); }

}  // namespace content::art
