/*
 * Builds the level-clear dialog and paints the confetti piece it throws. The builder lays out the
 * framed panel from top to bottom, with the level number in a clipping window, the coin bonus and
 * one button, and stores the changing parts in the dialog component. The level "1" and the bonus
 * of 0 are only starting values in the layout. Registration puts the confetti picture and the
 * dialog template in place together.
 */
#include "content/ui/LevelClearDialog.h"

#include "content/kit/paint/PaintKit.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogSprites.h"
#include "engine/core/Template.h"
#include "engine/ui/RectMask2D.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/DialogLevelClear.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::Box;
using kit::paint::hex;
using kit::paint::Picture;
using kit::paint::Shape;

constexpr float kRoom = kDialogShadowRoom;
const Color kLabelInk = hex("#5a6aa8");
const Color kNumberInk = hex("#ffd23c");
const Color kNumberEdge = hex("#8a4a00");

/// A paper strip: a rounded bar with a shaded fold across its middle and a darker lower half,
/// so a tinted piece still reads as paper turning in the air.
void drawConfetti(Picture& c) {
    // One pixel stays free on each side, so an 18 by 30 picture has a strip from 1 to 17 across
    // and 1 to 29 down. With a height of 28, the fold runs from about 14.4 to 18.4 and the darker
    // part from there to 29.
    const Box box{1.0f, 1.0f, static_cast<float>(c.width()) - 1.0f, static_cast<float>(c.height()) - 1.0f};
    c.fill(Shape::roundedRect(box, 3.0f), Color::white());
    const Box lower{box.x0, box.y0 + box.height() * 0.62f, box.x1, box.y1};
    c.fill(Shape::roundedRect(lower, 3.0f), hex("#dcdcdc"));
    const Box fold{box.x0, box.y0 + box.height() * 0.48f, box.x1, box.y0 + box.height() * 0.62f};
    c.fill(Shape::rect(fold), hex("#b4b4b4"));
}

void caption(const UiBuilder& parent, std::string name, std::string content, Vec2 at) {
    UiBuilder text = parent.child(std::move(name)).position(at).size({300, 44});
    text.text(std::move(content), art::font(art::kFontBold), 34, kLabelInk, TextAnchor::MiddleCenter)
        .raycastTarget(false);
}

/// The sunken window the level number slides through; it clips the number as it leaves and
/// comes back. Returns the number's text, centred in the window.
engine::Text& levelWindow(const UiBuilder& panel, Vec2 at, Vec2 size) {
    UiBuilder well = panel.child("LevelWell").position(at).size(size);
    well.child("Backing").stretch(-kRoom, -kRoom, -kRoom, -kRoom)
        .image(kit::paint::sprite(kDialogAmountWellSprite)).sliced().raycastTarget(false);
    // The mask sits on this inner window and not on the well, because the backing reaches 16 units
    // past the well and its shadow would be cut off.
    UiBuilder window = well.child("Window").stretch(10, 6, 10, 6).with<engine::RectMask2D>();
    // The subtracted 20 and 12 are the window's insets taken twice (10 and 6 per side): a 260 by
    // 170 well gives a 240 by 158 text that fills the window exactly. Change both lines together.
    UiBuilder number = window.child("TextLevel").size({size.x - 20.0f, size.y - 12.0f});
    // Best fit may shrink the number from 120 down to 60, so levels with more digits still have a
    // chance to fit the fixed width.
    boldText(number, "1", 120, TextAnchor::MiddleCenter, kNumberInk, kNumberEdge, {5, -6}).bestFit(60, 120);
    return number.get<engine::Text>();
}

void buildLevelClear(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogLevelClear>();
    UiBuilder panel = dialogFrame(root, dialog, {600, 760});
    titleRibbon(panel, "LEVEL CLEAR!");
    caption(panel, "LabelLevel", "LEVEL", {0, 225});
    dialog.TextLevel = &levelWindow(panel, {0, 110}, {260, 170});
    caption(panel, "LabelBonus", "LEVEL BONUS", {0, -20});
    dialog.TextCoinBonus = &coinRow(panel, "CoinBonus", 0, {0, -90}, 320);
    dialog.ButtonContinue =
        &bigButton(panel, "ButtonContinue", ButtonStyle::Primary, "CONTINUE", {0, -240}, {340, 112})
             .get<engine::Button>();
    // Escape shares the continue button, so leaving by either goes through the same button. This
    // copies the pointer, so it has to follow the assignment above.
    dialog.ButtonEscape = dialog.ButtonContinue;
    dialog.RectArea = &panel.rect();
    dialog.Firework = kit::paint::sprite(kConfettiSprite);
}

}  // namespace

void registerLevelClearDialog() {
    // buildLevelClear asks for this sprite by name, so the picture is registered before the
    // template that needs it.
    kit::paint::registerSprite(kConfettiSprite, 18, 30, {}, drawConfetti);
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_LEVEL_CLEAR, buildLevelClear);
}

}  // namespace content::ui
