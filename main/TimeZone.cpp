/*
 * Finds the name of the machine's time zone and sets the zone of the process through TZ.
 */
#include "main/TimeZone.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "main/ReplayFile.h"

namespace quenvale {

std::string machineTimeZone() {
    if (const char* tz = std::getenv("TZ"); tz && replay::isTimeZoneName(tz)) return tz;
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
    const std::string_view marker = "zoneinfo/";
    const std::size_t at = target.find(marker);
    // A link to /usr/share/zoneinfo/Europe/Paris gives "Europe/Paris"; a failed read or a target
    // without the marker gives an empty name.
    if (ec || at == std::string::npos) return {};
    const std::string zone = target.substr(at + marker.size());
    return replay::isTimeZoneName(zone) ? zone : std::string();
}

void useTimeZone(const std::string& zone) {
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
}

}  // namespace quenvale
