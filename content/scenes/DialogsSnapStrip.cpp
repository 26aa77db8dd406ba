/*
 * Builds a sideways list of snapping cards with a row of dots and a page caption. The cards lie
 * side by side in a scrolling content area, while the dots and caption belong to the page and stay
 * still. The list, the dots and the caption are handed to the DialogShowcase, which needs them to
 * show the current page.
 */
#include "content/scenes/DialogsSnapStrip.h"

#include <array>
#include <string>

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/SnapListSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/ui/DialogShowcase.h"
#include "game/ui/SnapScrollRect.h"

namespace content::scenes {
namespace {

using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;
using quenvale::SnapScrollRect;

// The width is also the width of one page: card positions and the content's width are worked out
// from it.
constexpr Vec2 kViewSize{560.0f, 170.0f};
constexpr float kViewY = -400.0f;
constexpr float kDotsY = -515.0f;
constexpr float kDotSize = 22.0f;
constexpr float kDotGap = 40.0f;

struct Card {
    const char* title;
    const char* tint;
};
// The size comes from PAGE_COUNT. Extra entries would not compile, but missing ones would leave
// null titles and tints, so add a card here whenever the count grows.
constexpr std::array<Card, SnapScrollRect::PAGE_COUNT> kCards{{
    {"SUNNY", "#ffcf3f"},
    {"OCEAN", "#4fc3f7"},
    {"FOREST", "#66d17a"},
    {"CANDY", "#ff7eb6"},
    {"NIGHT", "#9f8cff"},
}};

// Pages touch without gaps: index 2 becomes "Page3" and starts at 2 * 560 = 1120. The anchors span
// the content's height, so the size of 0 adds nothing to it.
void buildCard(const UiBuilder& content, int index) {
    const float pageWidth = kViewSize.x;
    UiBuilder card = content.child("Page" + std::to_string(index + 1))
                         .anchors({0, 0}, {0, 1})
                         .pivot({0, 0.5f})
                         .position({static_cast<float>(index) * pageWidth, 0})
                         .size({pageWidth, 0});
    // The insets belong to the face and not to the page, so neighbouring cards look apart while
    // each page keeps the full width that snapping relies on.
    card.child("Face").stretch(24, 8, 24, 8).image(kit::paint::sprite(ui::kSnapCardSprite), hex(kCards[index].tint))
        .sliced().raycastTarget(false);
    UiBuilder number = card.child("Number").anchor({0, 0.5f}).pivot({0, 0.5f}).position({60, 0}).size({120, 140});
    ui::boldText(number, std::to_string(index + 1), 110);
    UiBuilder title = card.child("Title").anchor({0, 0.5f}).pivot({0, 0.5f}).position({200, 0}).size({300, 100});
    ui::boldText(title, kCards[index].title, 64, engine::TextAnchor::MiddleLeft);
}

void buildDots(const UiBuilder& page, quenvale::DialogShowcase& showcase) {
    // Centres the row on x = 0: five dots with a gap of 40 start at -40 * 4 * 0.5 = -80 and end at
    // 80.
    const float first = -kDotGap * static_cast<float>(SnapScrollRect::PAGE_COUNT - 1) * 0.5f;
    for (int i = 0; i < SnapScrollRect::PAGE_COUNT; ++i) {
        UiBuilder dot = page.child("Dot" + std::to_string(i + 1))
                            .anchor({0.5f, 0.5f})
                            .position({first + kDotGap * static_cast<float>(i), kDotsY})
                            .size({kDotSize, kDotSize})
                            .image(kit::paint::sprite(ui::kSnapDotSprite))
                            .raycastTarget(false);
        // Added in page order, so a dot's index is the index of its page.
        showcase.PageDots.push_back(&dot.get<engine::UiImage>());
    }
    UiBuilder caption = page.child("TextPage").anchor({0.5f, 0.5f}).position({0, kDotsY - 50}).size({400, 50});
    ui::boldText(caption, "PAGE 1 / 5", 34);
    showcase.TextPage = &caption.get<engine::Text>();
}

}  // namespace

void buildSnapStrip(const UiBuilder& page, quenvale::DialogShowcase& showcase) {
    UiBuilder view = page.child("SnapList").anchor({0.5f, 0.5f}).position({0, kViewY}).size(kViewSize);
    auto& list = view.object().addComponent<SnapScrollRect>();
    // Leaves only sideways scrolling.
    list.vertical = false;
    // Five pages, each as wide as the view, so a page at rest fills it.
    UiBuilder content = view.scrollContent(true, false).size({kViewSize.x * SnapScrollRect::PAGE_COUNT, 0});
    // The content is 5 * 560 = 2800 wide; the last card starts at 2240 and ends exactly at its
    // edge.
    for (int i = 0; i < SnapScrollRect::PAGE_COUNT; ++i) buildCard(content, i);
    showcase.SnapList = &list;
    buildDots(page, showcase);
}

}  // namespace content::scenes
