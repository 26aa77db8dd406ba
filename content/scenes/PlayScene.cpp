#include "content/art/Palette.h"
#include "content/scenes/StageScenesParts.h"
#include "game/play/PlayController.h"

namespace content::scenes {

void buildPlayScene() {
    makeCamera(art::hex("#3a6fd8"));
    engine::GameObject::create("PlayController").addComponent<quenvale::PlayController>();
}

}  // namespace content::scenes
