/*
 * Draws a sample popup and then a toast over a stage background, and writes each as a PNG under
 * /tmp/x. It makes no assertions, so the pictures are its only result. Camera, background and
 * canvas come first, since both dialogs are instantiated under the canvas.
 */
#include <gtest/gtest.h>
#include "content/scenes/BackgroundTemplates.h"
#include "content/scenes/StageScenesParts.h"
#include "content/ui/DialogTemplates.h"
#include "content/kit/paint/Palette.h"
#include "engine/core/Template.h"
#include "engine/render/Png.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/ui/Popup.h"
#include "game/ui/Toast.h"
#include "tests/support/game/GameHarness.h"

class ScratchLook : public testing_support::GameHarness {};

TEST_F(ScratchLook, Shots) {
    content::scenes::makeCamera(content::kit::paint::hex("#3a6fd8"));
    engine::Templates::find(content::scenes::backgroundTemplatePath(2))->instantiate();
    auto canvas = engine::UiBuilder::canvas("D", 100);
    auto& p = engine::Templates::find(content::ui::kSamplePopupTemplate)->instantiate(&canvas.rect().transform());
    auto& t = engine::Templates::find(quenvale::DATA_RESOURCES::PREFAB::TOAST)->instantiate(&canvas.rect().transform());
    // One frame runs on the new objects before the popup is shown.
    step();
    p.getComponent<quenvale::Popup>()->Show();
    stepSeconds(0.5);
    std::string err;
    engine::writePng(screenshot(), "/tmp/x/popup.png", err);
    // The popup is told to hide before the toast appears, and half a second passes before the
    // second picture.
    p.getComponent<quenvale::Popup>()->Hide();
    t.getComponent<quenvale::Toast>()->Show("Hello from the dialogs!");
    stepSeconds(0.5);
    engine::writePng(screenshot(), "/tmp/x/toast.png", err);
}
