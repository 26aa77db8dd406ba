#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Settings for a whole UI subtree: its alpha multiplies into everything drawn below (and into
/// nested groups), `interactable` false makes the selectables below ignore the pointer (they
/// still block it), and `blocksRaycasts` false lets the pointer through to whatever lies below.
/// A group with ignoreParentGroups stops the groups above it from counting.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
