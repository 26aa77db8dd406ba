#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/skeleton/Curve.h"

namespace engine {

// Keys of the animation timelines. Bone values are relative to the bone's setup pose: a rotate
// key adds degrees to the setup rotation, a translate key adds to the setup position and a scale
// key multiplies the setup scale. Slot keys are absolute.

struct RotateKey {
    float time = 0.0f;
    float degrees = 0.0f;
    Curve curve{};
};

struct TranslateKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    Curve curve{};
};

struct ScaleKey {
    float time = 0.0f;
    float x = 1.0f;
    float y = 1.0f;
    Curve curve{};
};

struct ColorKey {
    float time = 0.0f;
    Color color{};
    Curve curve{};
};

/// Shows the named attachment of the slot from `time` on; an empty name hides the slot.
struct AttachmentKey {
    float time = 0.0f;
    std::string attachment;
};

}  // namespace engine
