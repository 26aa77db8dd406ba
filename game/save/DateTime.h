#pragma once
#include <cstdint>

namespace quenvale {

/// How a stored date and time relates to UTC; the record's documents keep it.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A date and time of the record: ticks since 0001-01-01 (see engine/platform/LocalClock.h) and
/// the kind they are counted in. Differences of two values use the ticks alone, whatever the kinds.
struct DateTime {
    int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    bool operator==(const DateTime&) const = default;
};

}  // namespace quenvale
