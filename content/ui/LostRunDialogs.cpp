/*
 * Builds the two dialogs of a lost run, both on the shared frame with a ribbon title. Small
 * helpers make the captions and the sunken number wells, and the builders store the returned texts
 * and buttons in the dialog component, which can then fill them in. The two differ in how they can
 * be left: the game over has a continue button that also serves escape, while the second chance
 * gets no escape button here.
 */
#include "content/ui/LostRunDialogs.h"

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogSprites.h"
#include "engine/core/Template.h"
#include "game/ads/AdButton.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogSecondChance.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;

constexpr float kRoom = kDialogShadowRoom;
const Color kLabelInk = hex("#5a6aa8");
const Color kNumberInk = hex("#ffd23c");
const Color kNumberEdge = hex("#8a4a00");

/// A small caption over a value.
void caption(const UiBuilder& parent, std::string name, std::string content, Vec2 at) {
    UiBuilder text = parent.child(std::move(name)).position(at).size({240, 44});
    text.text(std::move(content), art::font(art::kFontBold), 32, kLabelInk, TextAnchor::MiddleCenter)
        .raycastTarget(false);
}

/// A big gold number in a sunken well; returns the number's text.
engine::Text& numberWell(const UiBuilder& parent, std::string name, Vec2 at, Vec2 size, int fontSize) {
    UiBuilder well = parent.child(std::move(name) + "Well").position(at).size(size);
    // The backing reaches 16 units past the well on each side, so a 200 by 200 well has a 232 by
    // 232 picture, with the shadow in the extra rim.
    well.child("Backing").stretch(-kRoom, -kRoom, -kRoom, -kRoom)
        .image(kit::paint::sprite(kDialogAmountWellSprite)).sliced().raycastTarget(false);
    UiBuilder text = well.child(std::move(name)).stretch(12, 0, 12, 0);
    // The smallest size is half the requested one, by integer division: 130 may shrink to 65, and
    // 70 to 35. The "0" is only a starting text.
    boldText(text, "0", fontSize, TextAnchor::MiddleCenter, kNumberInk, kNumberEdge, {4, -5})
        .bestFit(fontSize / 2, fontSize);
    return text.get<engine::Text>();
}

void buildSecondChance(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogSecondChance>();
    UiBuilder panel = dialogFrame(root, dialog, {600, 700});
    titleRibbon(panel, "SECOND CHANCE");
    bodyText(panel, "TextMessage", "Keep your run going!\nWatch a video to play on.", {0, 180}, {520, 120});
    // The helper returns a reference to the text component on the new child object, so the stored
    // address is good for as long as that object lives.
    dialog.TextTime = &numberWell(panel, "TextTime", {0, 10}, {200, 200}, 130);
    dialog.ButtonSecondChance = ui::videoButton(panel, "ButtonSecondChance", "CONTINUE", {0, -200}, {400, 124}).Button;
    // No way out but the countdown: Esc leaves the offer standing.
}

void buildGameOver(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogGameOver>();
    UiBuilder panel = dialogFrame(root, dialog, {600, 860});
    titleRibbon(panel, "GAME OVER");
    // Score and best form two columns mirrored about the panel's middle. Wells 230 wide at -135
    // and 135 span -250 to -20 and 20 to 250, which leaves a gap of 40 between them and 50 to each
    // side of the 600 wide panel. Widening a well means moving both columns.
    caption(panel, "LabelScore", "SCORE", {-135, 260});
    dialog.TextScore = &numberWell(panel, "TextScore", {-135, 180}, {230, 110}, 70);
    caption(panel, "LabelBest", "BEST", {135, 260});
    dialog.TextHightScore = &numberWell(panel, "TextHightScore", {135, 180}, {230, 110}, 70);
    caption(panel, "LabelCoin", "COINS", {0, 80});
    // The row starts at 0; the returned text is kept so the dialog can show the run's coins in it.
    dialog.TextCoin = &coinRow(panel, "Coins", 0, {0, 10}, 320);
    dialog.ButtonX2Coin = ui::videoButton(panel, "ButtonX2Coin", "x2 COINS", {0, -135}, {400, 124}).Button;
    dialog.ButtonContinue =
        &bigButton(panel, "ButtonContinue", ButtonStyle::Primary, "CONTINUE", {0, -290}, {330, 110})
             .get<engine::Button>();
    // Escape acts through the continue button, not the video one. The line copies a pointer, so it
    // must stay below the assignment of ButtonContinue.
    dialog.ButtonEscape = dialog.ButtonContinue;
}

}  // namespace

// Only stores the builders under their resource names. Both draw with the shared dialog pictures,
// which registerDialogTemplates sets up before it calls this.
void registerLostRunDialogs() {
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_SECOND_CHANCE, buildSecondChance);
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_GAME_OVER, buildGameOver);
}

}  // namespace content::ui
