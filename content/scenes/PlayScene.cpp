#include "content/art/Palette.h"
#include "content/scenes/StageScenesParts.h"
#include "content/ui/PlayHud.h"
#include "engine/core/Template.h"
#include "game/play/PlayController.h"

namespace content::scenes {

void buildPlayScene() {
    makeCamera(art::hex("#3a6fd8"));
    engine::GameObject::create("PlayController").addComponent<quenvale::PlayController>();
    if (const engine::Template* hud = engine::Templates::find(ui::kPlayHudTemplate)) hud->instantiate();
}

}  // namespace content::scenes
