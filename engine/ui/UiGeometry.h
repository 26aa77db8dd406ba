#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

/// A corner of UI geometry in the graphic's local space (canvas units, y up). `uv` is in the
/// backend's convention: 0..1 across the texture, v running down from its top.
struct UiVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// Triangles sharing one texture (null: flat colour).
struct UiBatch {
    const Texture* texture = nullptr;
    std::vector<UiVertex> vertices;
    std::vector<int> indices;
    /// Drawn texel for pixel (text): moved to whole pixels when drawn unrotated.
    bool snapToPixels = false;

    void addQuad(const UiVertex& bottomLeft, const UiVertex& bottomRight, const UiVertex& topRight,
                 const UiVertex& topLeft);
    /// A convex polygon as a fan from its first vertex.
    void addConvex(const std::vector<UiVertex>& polygon);
};

/// What a graphic draws: its batches in order. Rebuilt each draw; keeps its memory.
class UiGeometry {
public:
    void clear() { used_ = 0; }
    UiBatch& add(const Texture* texture, bool snapToPixels = false);
    std::size_t size() const { return used_; }
    const UiBatch& operator[](std::size_t i) const { return batches_[i]; }
    bool empty() const;

private:
    std::vector<UiBatch> batches_;
    std::size_t used_ = 0;
};

}  // namespace engine
