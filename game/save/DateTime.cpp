/*
 * Pairs the local clock's current ticks with the Local kind.
 */
#include "game/save/DateTime.h"

#include "engine/platform/LocalClock.h"

namespace quenvale {

DateTime DateTime::Now() { return DateTime{engine::LocalClock::now(), DateTimeKind::Local}; }

}  // namespace quenvale
