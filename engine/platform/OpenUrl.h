#pragma once
#include <string>
#include <string_view>

namespace engine {

/// True for an absolute http or https address with a host and no spaces or control characters.
bool isOpenableUrl(std::string_view url);

/// Opens the address in the system browser (or store). Anything but a well-formed http or https
/// address is refused and logged. The address is handed over as one argument, never through a
/// shell. Returns whether the request was made.
bool openUrl(const std::string& url);

/// Where openUrl sends accepted addresses; tests and headless runs record them instead.
using UrlOpener = bool (*)(const std::string& url);
void setUrlOpener(UrlOpener opener);

}  // namespace engine
