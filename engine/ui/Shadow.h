#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Draws a copy of its object's graphic under it, moved by effectDistance (canvas units) and
/// coloured effectColor; with useGraphicAlpha the copy fades with the graphic. Several effects
/// on one object stack in component order, each copying everything drawn so far.
class Shadow : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
    /// When set, the copies take whichever of effectColor and this colour stands out more
    /// against the graphic's own colour (keeping effectColor's alpha): an edge that stays
    /// readable when the text is recoloured.
    std::optional<Color> contrastColor;

    /// The colour the copies take under a graphic of colour `graphic`.
    Color colourAgainst(Color graphic) const;

    /// Where this effect puts its copies, in the order they are drawn.
    virtual std::vector<Vec2> copyOffsets() const { return {effectDistance}; }
};

/// Four copies, one towards each diagonal, making an outline effectDistance thick.
class Outline final : public Shadow {
public:
    std::vector<Vec2> copyOffsets() const override;
};

}  // namespace engine
