/*
 * Builds the dialog that offers coins for watching videos and registers it as a template. The
 * template gets a build function, which takes a root object, adds the dialog component and hangs
 * the ribbon, texts, coin row and buttons on the panel from dialogFrame. Along the way the
 * component receives pointers to the pieces, so the starting texts set here can be replaced
 * through it.
 */
#include "content/ui/AdDailyRewardDialog.h"

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogSprites.h"
#include "content/ui/MissionSprites.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdButton.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/DialogAdDailyReward.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;
using kit::paint::hex;

constexpr float kRoom = kDialogShadowRoom;
const Color kLabelInk = hex("#5a6aa8");
const Color kTimerInk = hex("#ffffff");

void buildAdDailyReward(engine::GameObject& root) {
    auto& dialog = root.addComponent<quenvale::DialogAdDailyReward>();
    UiBuilder panel = dialogFrame(root, dialog, {600, 860});
    titleRibbon(panel, "FREE COINS");
    panel.child("Gift").position({0, 232}).size({220, 210}).image(kit::paint::sprite(kAdDailyGiftSprite))
        .preserveAspect().raycastTarget(false);
    bodyText(panel, "TextMessage", "Watch a video for free coins!\nEach video pays more.", {0, 84},
             {540, 96}, 34);
    dialog.TextCoin = &coinRow(panel, "Coins", 0, {0, -20}, 300);

    // Label and count meet near the middle: the label's right edge sits at x = 30 and the count's
    // left edge at x = 48. The gap stays 18 when either text gets longer, since each grows away
    // from the other.
    UiBuilder today = panel.child("Today").position({0, -100}).size({400, 50});
    today.child("Label").anchor({0.5f, 0.5f}).pivot({1, 0.5f}).position({30, 0}).size({320, 50})
        .text("VIDEOS TODAY", art::font(art::kFontBold), 32, kLabelInk, TextAnchor::MiddleRight)
        .overflow(engine::HorizontalWrapMode::Overflow, engine::VerticalWrapMode::Overflow)
        .raycastTarget(false);
    UiBuilder count = today.child("TextNumOfViewedDailyAd").anchor({0.5f, 0.5f}).pivot({0, 0.5f}).position({48, 0})
                          .size({140, 50});
    boldText(count, "0 / 5", 38, TextAnchor::MiddleLeft, hex("#ffd23c"), hex("#8a4a00"), {3, -4});
    dialog.TextNumOfViewedDailyAd = &count.get<engine::Text>();

    UiBuilder well = panel.child("TimerWell").position({0, -180}).size({460, 76});
    well.child("Backing").stretch(-kRoom, -kRoom, -kRoom, -kRoom)
        .image(kit::paint::sprite(kDialogToastSprite)).sliced().raycastTarget(false);
    UiBuilder timer = well.child("TextTimerDialog").stretch(24, 0, 24, 0);
    // Best fit lets a text longer than the starting one shrink from 40 down to 24.
    boldText(timer, "Ready", 40, TextAnchor::MiddleCenter, kTimerInk).bestFit(24, 40);
    dialog.TextTimerDialog = &timer.get<engine::Text>();

    dialog.ButtonShowAd = ui::videoButton(panel, "ButtonShowAd", "WATCH", {0, -310}, {380, 124}).Button;
    dialog.ButtonClose = &closeButton(panel).get<engine::Button>();
    // Escape shares the close button, so this has to follow the assignment of ButtonClose.
    dialog.ButtonEscape = dialog.ButtonClose;
}

}  // namespace

void registerAdDailyRewardDialog() {
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::DIALOG_AD_DAILY_REWARD, buildAdDailyReward);
}

}  // namespace content::ui
