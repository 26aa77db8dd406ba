#pragma once
#include <cstdint>

namespace quenvale {

/// The press feedback a button gets from AdditionButton.
enum class EFFECT_TYPE : std::int32_t {
    NORMAL = 0,     // click sound and press scaling
    CIRCLE = 1,     // as NORMAL plus a circular ring
    RECTANGLE = 2,  // as NORMAL plus a rectangular ring
    NOEFF = 3,      // click sound on click only
};

}  // namespace quenvale
