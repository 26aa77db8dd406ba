/*
 * Chooses the colour of a shadow's copies, keeping effectColor on a contrast tie, and places an
 * outline's four copies at every sign combination of effectDistance.
 */
#include "engine/ui/Shadow.h"

#include "engine/render/ColorContrast.h"

namespace engine {

Color Shadow::colourAgainst(Color graphic) const {
    if (!contrastColor || contrastRatio(*contrastColor, graphic) <= contrastRatio(effectColor, graphic))
        return effectColor;
    return contrastColor->withAlpha(effectColor.a);
}

std::vector<Vec2> Outline::copyOffsets() const {
    const Vec2 d = effectDistance;
    return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

}  // namespace engine
