/*
 * Stores a failure's code and moves its message into place.
 */
#include "game/ads/ostrel/AdErrorEventArgs.h"

#include <utility>

namespace Ostrel {

AdErrorEventArgs::AdErrorEventArgs(AdError errorType, std::string message)
    : ErrorType(errorType), Message(std::move(message)) {}

}  // namespace Ostrel
