#pragma once

namespace engine::detail {

/// A duration, delay or time position as given by a caller: a negative or non-finite value is
/// logged and read as 0 (an endless tween is made with endless loops, not an endless duration).
float sanitizeSeconds(float seconds, const char* what);

}  // namespace engine::detail
