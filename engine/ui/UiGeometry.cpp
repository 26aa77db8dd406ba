/*
 * Collects triangles into batches for a graphic to draw. clear() only resets the used count, and
 * add() then hands out the old batches again, so their vertex and index buffers keep their
 * capacity from one rebuild to the next.
 */
#include "engine/ui/UiGeometry.h"

namespace engine {

void UiBatch::addQuad(const UiVertex& bottomLeft, const UiVertex& bottomRight, const UiVertex& topRight,
                      const UiVertex& topLeft) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {bottomLeft, bottomRight, topRight, topLeft});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Five points give the triangles (0,1,2), (0,2,3) and (0,3,4), offset by the vertices already
// present. Fewer than three points add nothing.
void UiBatch::addConvex(const std::vector<UiVertex>& polygon) {
    if (polygon.size() < 3) return;
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices.insert(indices.end(), {first, first + i, first + i + 1});
}

// The returned reference holds only until the next add(), which may grow batches_ and move its
// elements.
UiBatch& UiGeometry::add(const Texture* texture, bool snapToPixels) {
    if (used_ == batches_.size()) batches_.emplace_back();
    UiBatch& b = batches_[used_++];
    b.texture = texture;
    b.snapToPixels = snapToPixels;
    b.vertices.clear();
    b.indices.clear();
    return b;
}

bool UiGeometry::empty() const {
    for (std::size_t i = 0; i < used_; ++i)
        if (!batches_[i].indices.empty()) return false;
    return true;
}

}  // namespace engine
