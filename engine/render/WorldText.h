#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// Text drawn in the world at its object's placement (one or more lines split at '\n').
class WorldText : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font;
    /// Line height in world units at scale 1.
    float fontSize = 0.5f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// An outline this many local units wide around the glyphs (0: none), in outlineColor. The
    /// fill and the outline are baked into one picture per line, tinted only by color's alpha.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black();
    /// Drawn at the object's place and scale but never turned: a label on a spinning body keeps
    /// reading the right way up.
    bool upright = false;

    void draw(RenderContext& context) override;
};

}  // namespace engine
