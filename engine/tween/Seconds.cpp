/*
 * Lets finite times from zero up through unchanged; NaN fails the comparison and infinity the
 * finite test, so both become 0.
 */
#include "engine/tween/Seconds.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

float sanitizeSeconds(float seconds, const char* what) {
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    Log::warning(std::string("[Tween] --> ") + what + ": " + std::to_string(seconds) + " s is not a time, using 0");
    return 0.0f;
}

}  // namespace engine::detail
