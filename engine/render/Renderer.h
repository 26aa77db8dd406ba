#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderContext;

/// Something drawn in the world. Drawn by sorting order, then by order of creation.
class Renderer : public Component {
public:
    Renderer();
    int sortingOrder = 0;
    std::uint64_t creationOrder() const { return creationOrder_; }

    void OnEnable() override;
    void OnDisable() override;
    virtual void draw(RenderContext& context) = 0;

private:
    std::uint64_t creationOrder_;
};

}  // namespace engine
