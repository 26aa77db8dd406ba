/*
 * Builds the title screen: a camera, a canvas with the game's name and one play button, and the
 * MainController that is given the button and the area around it. The button's picture is drawn in
 * code and registered as a sprite on first use.
 */
#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Picture.h"
#include "content/kit/paint/Samples.h"
#include "content/kit/paint/Sprites.h"
#include "content/scenes/StageScenesParts.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/MainController.h"
#include "game/ui/AdditionButton.h"

namespace content::scenes {

void buildMainScene() {
    using kit::paint::hex;
    makeCamera(hex("#2b3f86"));
    // The sprite stays registered after the scene is gone, so building the scene again finds it
    // and skips this step.
    if (!kit::paint::sprite("Main/PlayButton"))
        kit::paint::registerSprite("Main/PlayButton", [] {
            auto tex = std::make_shared<engine::Texture>(kit::paint::drawSampleButton(420, 180, hex("#4cd964")), "Main/PlayButton");
            return engine::Sprite::fromTexture(tex);
        });

    auto page = engine::UiBuilder::canvas("Main", 0);
    page.child("Title").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, -260}).size({0, 160})
        .text("QUENVALE", art::font(art::kFontBold), 110, hex("#ffc93c")).outline(hex("#7a3e00"), {5, -5})
        .raycastTarget(false);
    // Fills the page and is the parent of the play button; the controller receives its rectangle
    // as RectArea.
    auto area = page.child("Area").stretch();
    auto play = area.child("ButtonPlay").anchor({0.5f, 0.5f}).position({0, -120}).size({420, 180})
                    .image(kit::paint::sprite("Main/PlayButton")).button()
                    .with<quenvale::AdditionButton>(quenvale::EFFECT_TYPE::RECTANGLE);

    auto& controller = engine::GameObject::create("MainController").addComponent<quenvale::MainController>();
    controller.ButtonPlay = &play.get<engine::Button>();
    controller.RectArea = &area.rect();
}

}  // namespace content::scenes
