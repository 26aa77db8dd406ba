/*
 * Builds a scene for trying out the dialogs without a stage. The root with its managers comes
 * first, because the sample popup is created under the DialogManager found there. One
 * DialogShowcase on the page is the centre of the scene: the header, the popup and the snap strip
 * are stored in its fields, and the buttons call its methods.
 */
#include "content/scenes/DialogsScene.h"

#include "content/art/PlayArt.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "content/scenes/BackgroundTemplates.h"
#include "content/scenes/DialogsSnapStrip.h"
#include "content/scenes/StageScenesParts.h"
#include "content/ui/BoldText.h"
#include "content/ui/DialogLook.h"
#include "content/ui/DialogTemplates.h"
#include "content/ui/PlayHud.h"
#include "content/ui/PlayHudSprites.h"
#include "game/ads/AdButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogShowcase.h"
#include "game/ui/Popup.h"

namespace content::scenes {
namespace {

using engine::TextAnchor;
using engine::UiBuilder;
using kit::paint::hex;

constexpr int kSceneryId = 2;

/// The root as the game's first scene makes it, without the load stage that would go on to play.
engine::GameObject& buildRoot() {
    auto& root = engine::GameObject::create("GameController");
    engine::GameObject::create("ScreenManager", &root.transform()).addComponent<quenvale::ScreenManager>();
    addManagers(root);
    // Added last, when the screen manager and the other managers already stand under the root.
    root.addComponent<quenvale::GameController>();
    return root;
}

// Gives null if the root has no DialogManager or the sample template is not registered; the rest
// of the scene is built all the same.
quenvale::Popup* makeSamplePopup(engine::GameObject& root) {
    auto* dialogs = root.getComponentInChildren<quenvale::DialogManager>(true);
    const engine::Template* sample = engine::Templates::find(ui::kSamplePopupTemplate);
    if (!dialogs || !sample) return nullptr;
    engine::GameObject& made = sample->instantiate(&dialogs->transform());
    // Made ahead of time but kept inactive, so the dialog is not on show when the scene starts.
    made.setActive(false);
    return made.getComponent<quenvale::Popup>();
}

void buildHeader(const UiBuilder& page, quenvale::DialogShowcase& showcase) {
    UiBuilder title = page.child("Title").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, -150}).size({0, 130});
    ui::boldText(title, "DIALOGS", 96, TextAnchor::MiddleCenter, hex("#ffd23c"), hex("#c0392b"), {5, -6});
    UiBuilder chip = page.child("Rewards").anchor({0.5f, 1}).pivot({0.5f, 1}).position({0, -320}).size({340, 84});
    // The negative insets let the backing reach past the chip on each side, which leaves room for
    // the shadow painted into the sprite while the chip's own size stays 340 by 84.
    chip.child("Backing").stretch(-ui::kHudShadowRoom, -ui::kHudShadowRoom, -ui::kHudShadowRoom, -ui::kHudShadowRoom)
        .image(kit::paint::sprite(ui::kHudChipSprite)).sliced().raycastTarget(false);
    UiBuilder text = chip.child("TextRewards").stretch(20, 0, 20, 0);
    ui::boldText(text, "REWARDS 0", 44);
    // The showcase keeps this text so that it can update the count; "REWARDS 0" is only the
    // starting value.
    showcase.TextRewards = &text.get<engine::Text>();
}

void buildButtons(const UiBuilder& page, quenvale::DialogShowcase& showcase) {
    // The click handlers hold this reference and not a plain pointer. Each one asks for the
    // showcase at the moment of the click and does nothing if it gets null.
    engine::Ref<quenvale::DialogShowcase> target(&showcase);
    ui::bigButton(page, "ButtonToast", ui::ButtonStyle::Secondary, "SHOW TOAST", {0, 120}, {380, 110})
        .get<engine::Button>().onClick.addListener([target] {
            if (auto* s = target.get()) s->ShowToast();
        });
    ui::bigButton(page, "ButtonPopup", ui::ButtonStyle::Primary, "OPEN POPUP", {0, -40}, {380, 110})
        .get<engine::Button>().onClick.addListener([target] {
            if (auto* s = target.get()) s->OpenSamplePopup();
        });
    ui::videoButton(page, "ButtonVideo", "WATCH VIDEO", {0, -200}, {420, 120})
        .Button->onClick.addListener([target] {
            if (auto* s = target.get()) s->WatchVideo();
        });
}

}  // namespace

void buildDialogsScene() {
    engine::GameObject& root = buildRoot();
    makeCamera(hex("#3a6fd8"));
    // If no template is registered for this id, the scene simply has no scenery and shows the
    // camera's colour.
    if (const engine::Template* scenery = engine::Templates::find(backgroundTemplatePath(kSceneryId)))
        scenery->instantiate().transform().setLocalScale({art::kBackgroundShownScale, art::kBackgroundShownScale});

    UiBuilder page = UiBuilder::canvas("Dialogs", 0).child("Page").stretch();
    // Must exist before the build steps below, which fill its fields and bind the buttons to it.
    auto& showcase = page.object().addComponent<quenvale::DialogShowcase>();
    showcase.SamplePopup = makeSamplePopup(root);
    buildHeader(page, showcase);
    buildButtons(page, showcase);
    buildSnapStrip(page, showcase);
}

}  // namespace content::scenes
