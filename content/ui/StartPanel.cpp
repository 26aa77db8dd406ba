/*
 * Builds the start panel's object tree and registers the builder as a template. The root carries
 * the canvas, while its Panel child carries the quenvale::StartPanel state. The top and bottom
 * strips are built under Panel, and each hands the state pointers to the parts it has just made.
 */
#include "content/ui/StartPanel.h"

#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/PlayHud.h"
#include "content/ui/PlayHudSprites.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/StartPanel.h"

namespace content::ui {
namespace {

using kit::paint::hex;
using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;

constexpr int kPanelSortingOrder = 10;
void buildTop(const UiBuilder& panel, quenvale::StartPanel& state) {
    UiBuilder top = panel.child("Top").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, 0}).size({0, 360});
    state.Top = &top.rect();
    // A second copy of the title, 6 to the right and 8 lower (-176 against -168). It is created
    // before the title so that the title covers it, and its edge colour has zero alpha, so only
    // the fill shows.
    UiBuilder shadow = top.child("TitleShadow").anchors({0, 1}, {1, 1}).position({6, -176}).size({0, 150});
    boldText(shadow, "QUENVALE", 100, TextAnchor::MiddleCenter, kTextEdgeInk.withAlpha(0.45f),
             kTextEdgeInk.withAlpha(0.0f), {0, 0});
    UiBuilder name = top.child("Title").anchors({0, 1}, {1, 1}).position({0, -168}).size({0, 150});
    boldText(name, "QUENVALE", 100, TextAnchor::MiddleCenter, hex("#ffd23c"), hex("#c0392b"), {5, -6});
    UiBuilder line = top.child("Tagline").anchors({0, 1}, {1, 1}).position({0, -262}).size({0, 60});
    boldText(line, "BREAK THE BALLS!", 40);
}

void buildBottom(const UiBuilder& panel, quenvale::StartPanel& state) {
    UiBuilder bottom = panel.child("Bottom").anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position({0, 0}).size({0, 520});
    state.Bottom = &bottom.rect();
    UiBuilder chip = bottom.child("LevelChip").anchor({0.5f, 1}).pivot({0.5f, 1}).position({0, -10}).size({300, 96});
    // Negative insets push the backing out past the chip on each side by the shadow room, so the
    // chip's visible body, not its shadow, matches the 300 by 96 rectangle.
    chip.child("Backing").stretch(-kHudShadowRoom, -kHudShadowRoom, -kHudShadowRoom,
                                  -kHudShadowRoom)
        .image(kit::paint::sprite(kHudChipSprite)).sliced().raycastTarget(false);
    UiBuilder level = chip.child("TextLevel").stretch();
    boldText(level, "LEVEL 1", 46);
    // Must follow boldText, which gives the object the Text that is fetched here.
    state.TextLevel = &level.get<engine::Text>();
    // Its colour follows the scenery (white at night, grey by day); the edge turns white under
    // the grey, so it reads over both. The words name the real control: a finger held down.
    UiBuilder prompt = bottom.child("HoldToPlay").anchors({0, 1}, {1, 1}).position({0, -170}).size({-40, 80});
    // The strip is 40 narrower than the panel; on a narrow one the words may shrink from 44 down
    // to 28.
    boldText(prompt, "HOLD & DRAG TO PLAY", 44, TextAnchor::MiddleCenter, Color::white(), kTextEdgeInk, {3, -3})
        .bestFit(28, 44);
    // Despite the field's name, this is the hold-and-drag prompt.
    state.TextSwipeToPlay = &prompt.get<engine::Text>();
}

void buildStartPanel(engine::GameObject& root) {
    engine::RectTransform::of(root);
    root.addComponent<engine::Canvas>().setSortingOrder(kPanelSortingOrder);
    UiBuilder panel = UiBuilder(root).child("Panel").stretch();
    // Added before the strips are built, because buildTop and buildBottom write their pointers
    // into it.
    auto& state = panel.object().addComponent<quenvale::StartPanel>();
    UiBuilder center = panel.child("Center").stretch().group(1.0f, false, false);
    state.Center = &center.rect();
    buildTop(panel, state);
    buildBottom(panel, state);
}

}  // namespace

void registerStartPanel() { engine::Templates::add(kStartPanelTemplate, buildStartPanel); }

}  // namespace content::ui
