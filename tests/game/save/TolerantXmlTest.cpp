#include "game/save/TolerantXml.h"

#include <gtest/gtest.h>

#include <string>

#include "game/save/RecordXml.h"

namespace quenvale {
namespace {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Damage the tolerant parse once took quadratic time over: every stray end tag searched all the
// open elements, and every '&' searched the rest of the text for a ';'. A few hundred kilobytes of
// either held the game's start for minutes; the values before the damage must still be kept.
TEST(TolerantXml, LongRunsOfDamageAreReadPastAndTheValuesBeforeThemKept) {
    constexpr int kTimes = 40'000;
    const std::string good = "<DataGame><Coin>250</Coin><CurrentLevel>7</CurrentLevel>";
    const std::string damages[] = {
        repeated("<a>", kTimes) + repeated("</x>", kTimes),                      // deep, then stray end tags
        "<a>" + repeated("x<!---->", kTimes) + "<b/>" + repeated("</x>", kTimes),  // stray tags after much text
        "<a>" + repeated("&", 10 * kTimes),                                       // '&' with no ';' after it
    };
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage.substr(0, 24));
        const RecordSalvage salvage = RecordXml::Salvage(good + damage);
        EXPECT_EQ(salvage.Record.Coin, 250);
        EXPECT_EQ(salvage.Record.CurrentLevel, 7);
    }
}

TEST(TolerantXml, EntitiesAreDecodedWhereverTheirSemicolonIs) {
    pugi::xml_document document;
    TolerantXml::Parse("<r>&&amp;;&#x41;&lt&gt;</r", document, [](std::string_view) { return false; });
    EXPECT_STREQ(document.child("r").text().get(), "&&;A&lt>");
}

}  // namespace
}  // namespace quenvale
