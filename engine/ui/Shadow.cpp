#include "engine/ui/Shadow.h"

namespace engine {

std::vector<Vec2> Outline::copyOffsets() const {
    const Vec2 d = effectDistance;
    return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

}  // namespace engine
