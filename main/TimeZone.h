#pragma once
#include <string>

namespace quenvale {

/// The machine's time zone as a TZ value: $TZ when set, else the zone /etc/localtime links to
/// ("Europe/Paris"); empty when it cannot be named. The saved record writes local times with
/// the zone's offset, so a replay runs in the zone of its recording.
std::string machineTimeZone();

/// Makes `zone` the process's local zone (TZ), for every later local-time conversion.
void useTimeZone(const std::string& zone);

}  // namespace quenvale
