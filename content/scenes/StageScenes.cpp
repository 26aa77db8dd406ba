#include "content/scenes/StageScenes.h"

#include "content/scenes/StageScenesParts.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/services/AnalyticsController.h"

namespace content::scenes {

engine::GameObject& makeCamera(engine::Color background) {
    auto& o = engine::GameObject::create("Main Camera");
    o.setTag("MainCamera");
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographicSize = 8.0f;
    camera.backgroundColor = background;
    return o;
}

void addManagers(engine::GameObject& root) {
    engine::GameObject::create("AnalyticsController", &root.transform()).addComponent<quenvale::AnalyticsController>();
}

void registerStageScenes() {
    engine::SceneRegistry::add(kFirstScene, buildLoadScene);
    engine::SceneRegistry::add("Main", buildMainScene);
    engine::SceneRegistry::add("Play", buildPlayScene);
}

}  // namespace content::scenes
