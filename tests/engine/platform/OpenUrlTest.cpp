/*
 * Checks which addresses openUrl passes on, with a recording function in place of the real opener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/OpenUrl.h"

namespace {

std::vector<std::string> opened;
// Returning true means that a false from openUrl comes from its own check of the address.
bool record(const std::string& url) {
    opened.push_back(url);
    return true;
}

TEST(OpenUrlTest, OnlyPlainWebAddressesReachTheOpener) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme may be in capitals, but a host is required and spaces or line breaks are refused
    // anywhere.
    const Case cases[] = {
        {"https://store.example.com/app?id=com.quenvale.game", true},
        {"HTTP://example.com", true},
        {"https://example.com#top", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/a b", false},
        {"example.com", false},
        {"", false},
    };
    engine::setUrlOpener(record);
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(engine::openUrl(c.url), c.accepted) << c.url;
        // A refused address must not reach the opener at all.
        EXPECT_EQ(opened.size(), c.accepted ? 1u : 0u) << c.url;
    }
    // The opener is global, so the recorder is taken out again.
    engine::setUrlOpener(nullptr);
}

}  // namespace
