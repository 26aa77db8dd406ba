#pragma once
#include "engine/core/Math.h"

namespace engine {

class RenderContext;

/// Implemented by components a canvas draws (images, texts, UI skeletons...). The canvas visits
/// its tree in hierarchy order and asks each drawable of an active object to draw itself.
class CanvasDrawable {
public:
    virtual ~CanvasDrawable() = default;
    /// `toPixels` maps the object's local space (canvas units) to backend pixels (top-left origin,
    /// y down); `alpha` is the product of the enclosing canvas groups' alphas.
    virtual void drawInCanvas(RenderContext& context, const Affine& toPixels, float alpha) = 0;
};

}  // namespace engine
