/*
 * Builds the toast and a sample popup, and registers them next to the other dialog templates. Both
 * builders work the same way: they add the game component to the root, lay out its parts with
 * UiBuilder, and store the addresses of the parts the component needs in its fields.
 * registerDialogTemplates ties the set together by registering the shared look and then handing
 * over to the register function of each dialog family.
 */
#include "content/ui/DialogTemplates.h"

#include "content/kit/paint/Sprites.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogSprites.h"
#include "content/ui/LevelClearDialog.h"
#include "content/ui/LostRunDialogs.h"
#include "content/ui/MissionDialogs.h"
#include "content/ui/RewardDialogs.h"
#include "content/ui/SettingsDialogs.h"
#include "content/ui/ShopDialog.h"
#include "engine/core/Template.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/Popup.h"
#include "game/ui/Toast.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::UiBuilder;
using engine::Vec2;

constexpr float kRoom = kDialogShadowRoom;

/// A pill low on the screen; nothing dims and nothing behind it is kept from the pointer.
void buildToast(engine::GameObject& root) {
    auto& toast = root.addComponent<quenvale::Toast>();
    UiBuilder rootUi(root);
    rootUi.stretch();
    UiBuilder blur = dialogBackdrop(rootUi, Color::clear()).raycastTarget(false);
    UiBuilder group = rootUi.child("Group").anchor({0.5f, 0.22f}).size({560, 110});
    // Negative insets grow the backing by 16 units on each side, so a 560 by 110 group gets a 592
    // by 142 picture. The visible pill then matches the group, and the shadow falls outside it.
    group.child("Backing").stretch(-kRoom, -kRoom, -kRoom, -kRoom)
        .image(kit::paint::sprite(kDialogToastSprite)).sliced().raycastTarget(false);
    UiBuilder text = group.child("Text").stretch(36, 6, 36, 6);
    boldText(text, "", 40).bestFit(24, 40);
    toast.BackgroundBlur = &blur.get<engine::UiImage>();
    toast.Group = &group.rect();
    toast.Text = &text.get<engine::Text>();
}

void buildSamplePopup(engine::GameObject& root) {
    auto& popup = root.addComponent<quenvale::Popup>();
    UiBuilder panel = dialogFrame(root, popup, {600, 640});
    titleRibbon(panel, "GREAT JOB!");
    bodyText(panel, "TextMessage", "You cleared the level!\nHere is your bonus:", {0, 150}, {500, 130});
    coinRow(panel, "Coins", 250, {0, 0});
    engine::Ref<quenvale::Popup> self(&popup);
    // The lambda copies the Ref, not the local reference, because clicks arrive after this builder
    // has returned. When the Ref no longer yields a popup, the click does nothing.
    const auto hide = [self] {
        if (quenvale::Popup* dialog = self.get()) dialog->Hide();
    };
    bigButton(panel, "ButtonClaim", ButtonStyle::Primary, "CLAIM", {0, -130}, {330, 110})
        .get<engine::Button>().onClick.addListener(hide);
    bigButton(panel, "ButtonLater", ButtonStyle::Secondary, "LATER", {0, -250}, {260, 92})
        .get<engine::Button>().onClick.addListener(hide);
    engine::Button& close = closeButton(panel).get<engine::Button>();
    close.onClick.addListener(hide);
    popup.ButtonEscape = &close;
}

}  // namespace

void registerDialogTemplates() {
    // The look goes first, so its pictures are registered before any template that draws with them
    // can be built.
    registerDialogLook();
    engine::Templates::add(quenvale::DATA_RESOURCES::PREFAB::TOAST, buildToast);
    engine::Templates::add(kSamplePopupTemplate, buildSamplePopup);
    registerLostRunDialogs();
    registerLevelClearDialog();
    registerShopDialog();
    registerRewardDialogs();
    registerMissionDialogs();
    registerSettingsDialogs();
}

}  // namespace content::ui
