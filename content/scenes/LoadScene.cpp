/*
 * Builds the scene the game starts in: a root carrying the screen manager, the other managers and
 * the GameController, then a camera, and last the LoadController, which therefore starts with all
 * of them in place.
 */
#include "content/kit/paint/Palette.h"
#include "content/scenes/StageScenes.h"
#include "content/scenes/StageScenesParts.h"
#include "engine/core/GameObject.h"
#include "game/app/GameController.h"
#include "game/app/LoadController.h"
#include "game/app/ScreenManager.h"

namespace content::scenes {

void buildLoadScene() {
    auto& root = engine::GameObject::create("GameController");
    auto& screens = engine::GameObject::create("ScreenManager", &root.transform());
    screens.addComponent<quenvale::ScreenManager>();
    addManagers(root);
    root.addComponent<quenvale::GameController>();

    makeCamera(kit::paint::hex("#1d2a5c"));
    engine::GameObject::create("LoadController").addComponent<quenvale::LoadController>();
}

}  // namespace content::scenes
