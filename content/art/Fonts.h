#pragma once
#include <memory>
#include <string>

namespace engine {
class Font;
}

namespace content::art {

/// Resource paths of the game's fonts.
inline const std::string kFontBold = "Fonts/Bold";
inline const std::string kFontRegular = "Fonts/Regular";

/// Registers the fonts, found on the system (DejaVu; $QUENVALE_FONT_DIR is looked at first).
void registerFonts();
/// The font behind a path; null (logged once by the font loader) when the file is missing.
std::shared_ptr<engine::Font> font(const std::string& path);

}  // namespace content::art
