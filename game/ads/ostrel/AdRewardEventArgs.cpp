/*
 * Stores type and amount unchecked, so DEFAULT_AMOUNT, -1, passes through.
 */
#include "game/ads/ostrel/AdRewardEventArgs.h"

#include <utility>

namespace Ostrel {

AdRewardEventArgs::AdRewardEventArgs(std::string type, std::int32_t amount) : Type(std::move(type)), Amount(amount) {}

}  // namespace Ostrel
