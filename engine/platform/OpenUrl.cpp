/*
 * Checks an address and hands it to a replaceable opener, which is SDL's unless setUrlOpener has
 * put another in its place. openUrl calls the opener only for an address that isOpenableUrl
 * accepts, and then returns the opener's own result.
 */
#include "engine/platform/OpenUrl.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool systemOpener(const std::string& url) {
    // SDL starts the desktop's opener with the address as a single argument (no shell).
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::error("cannot open '" + url + "': " + SDL_GetError());
    return false;
}

UrlOpener opener = systemOpener;

// The prefix must be in lower case, since only s is folded.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    std::size_t hostStart = 0;
    if (startsWithNoCase(url, "https://")) hostStart = 8;
    else if (startsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    // The unsigned type keeps UTF-8 bytes above 0x7f from reading as negative and failing the
    // first test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string_view rest = url.substr(hostStart);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty();
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::error("refused to open an address that is not a plain http or https link");
        return false;
    }
    Log::info("opening " + url);
    return opener(url);
}

void setUrlOpener(UrlOpener replacement) { opener = replacement ? replacement : systemOpener; }

}  // namespace engine
