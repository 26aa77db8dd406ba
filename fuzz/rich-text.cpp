// Feeds arbitrary text to the UI's rich-text tag parser, as a translated or player-named string
// would reach it. The runs must account for the text, and runs written back out as tags must parse
// to the same runs.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
#include "fuzz/FuzzCheck.h"

using engine::TextRun;
using engine::TextStyle;

namespace {

std::string hexByte(float channel) {
    static constexpr char kHex[] = "0123456789abcdef";
    const int value = static_cast<int>(std::lround(channel * 255.0f));
    return {kHex[value >> 4], kHex[value & 0x0F]};
}

std::string colourTag(const engine::Color& c) {
    return "<color=#" + hexByte(c.r) + hexByte(c.g) + hexByte(c.b) + hexByte(c.a) + ">";
}

// Each run wrapped in the tags of its style, so it reads on its own.
std::string asTags(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        std::string open, close;
        if (run.style.color) {
            open += colourTag(*run.style.color);
            close = "</color>" + close;
        }
        if (run.style.bold) {
            open += "<b>";
            close = "</b>" + close;
        }
        if (run.style.italic) {
            open += "<i>";
            close = "</i>" + close;
        }
        if (run.style.size != 0) {
            open += "<size=" + std::to_string(run.style.size) + ">";
            close = "</size>" + close;
        }
        out += open + run.text + close;
    }
    return out;
}

bool holdsAngleBrackets(const std::vector<TextRun>& runs) {
    for (const TextRun& run : runs)
        if (run.text.find_first_of("<>") != std::string::npos) return true;
    return false;
}

void checkRuns(std::string_view source, const std::vector<TextRun>& runs) {
    size_t length = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        fuzz::require(!runs[i].text.empty(), "an empty run");
        fuzz::require(i == 0 || !(runs[i].style == runs[i - 1].style), "two neighbouring runs of one style");
        if (runs[i].style.size != 0) fuzz::require(runs[i].style.size > 0, "a run of negative size");
        length += runs[i].text.size();
    }
    fuzz::require(length <= source.size(), "the runs hold more text than the source");
    if (source.find('<') == std::string_view::npos) {
        fuzz::require(source.empty() ? runs.empty() : runs.size() == 1 && runs[0].text == source &&
                                                          runs[0].style == TextStyle{},
                      "text without tags is not one plain run");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const std::vector<TextRun> runs = engine::parseRichText(source);
    checkRuns(source, runs);
    // Text holding brackets of its own could form tags once rewritten, so only bracket-free runs round-trip.
    if (!holdsAngleBrackets(runs)) {
        fuzz::require(engine::parseRichText(asTags(runs)) == runs, "runs written back as tags parse differently");
    }
    if (size <= 16) (void)engine::parseColorValue(source);
    return 0;
}
