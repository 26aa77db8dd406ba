#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

/// A sprite drawn in its rect, tinted by `color`; a flat rectangle of `color` without a sprite.
/// Sliced keeps the sprite's border unscaled (one texture pixel per canvas unit, divided by
/// pixelsPerUnitMultiplier); Filled shows fillAmount of it (bars, countdowns).
class UiImage : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    /// Simple and filled images keep the sprite's aspect, fitted inside the rect at its pivot.
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    /// A value of the Origin enum matching fillMethod (see setFillOrigin).
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1.0f;

    template <class OriginEnum>
    void setFillOrigin(OriginEnum origin) {
        fillOrigin = static_cast<int>(origin);
    }
    /// Sizes the rect to the sprite's pixel size (one canvas unit a pixel); the anchors collapse
    /// onto anchorMin so the size is exactly that.
    void setNativeSize();
    /// The part of the rect the sprite is drawn in (smaller than the rect with preserveAspect).
    Rect drawnRect() const;

protected:
    void populate(UiGeometry& out, bool withTextures) override;
};

/// A texture drawn in its rect; uvRect (0..1, from the bottom-left) picks the part shown.
class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void setNativeSize();

protected:
    void populate(UiGeometry& out, bool withTextures) override;
};

}  // namespace engine
