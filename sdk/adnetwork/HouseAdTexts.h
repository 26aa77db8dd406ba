#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Math.h"
#include "sdk/adnetwork/HouseAdLayout.h"

namespace engine {
class Font;
class RenderContext;
class Texture;
}  // namespace engine

namespace sdk::adnetwork {

/// The house ad's lines of text: white letters inside an outline, rasterised once per line, size
/// and edge colour and kept for the ad's life, so drawing them again only copies a picture.
class HouseAdTexts {
public:
    /// `fontPath` names an engine::Font resource; empty or missing: the system's bold sans.
    explicit HouseAdTexts(const std::string& fontPath);
    ~HouseAdTexts();

    /// The line at `referenceSize` pixels of the reference canvas; null for empty text or no font.
    const engine::Texture* line(const std::string& text, float referenceSize, const HouseAdLayout& layout,
                                engine::Color edge);
    /// Draws the line centred on `centre`, scaled by `scale` and faded by `alpha`.
    void draw(engine::RenderContext& context, const std::string& text, float referenceSize, engine::Vec2 centre,
              const HouseAdLayout& layout, engine::Color edge, float scale = 1.0f, float alpha = 1.0f);
    /// Lines made so far (each made once, however often drawn).
    std::size_t made() const { return lines_.size(); }

private:
    std::shared_ptr<engine::Font> font_;
    std::map<std::tuple<std::string, int, std::uint32_t>, std::shared_ptr<const engine::Texture>> lines_;
};

}  // namespace sdk::adnetwork
