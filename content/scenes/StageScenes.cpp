#include "content/scenes/StageScenes.h"

#include "content/scenes/StageScenesParts.h"
#include "content/settings/AdSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/ads/AdsController.h"
#include "game/common/SceneNames.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"

namespace content::scenes {

engine::GameObject& makeCamera(engine::Color background) {
    auto& o = engine::GameObject::create("Main Camera");
    o.setTag("MainCamera");
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographicSize = 5.0f;  // 10 units tall: a playfield 5.625 wide on a 9:16 screen
    camera.backgroundColor = background;
    return o;
}

void addManagers(engine::GameObject& root) {
    auto& audio = engine::GameObject::create("AudioController", &root.transform());
    audio.addComponent<engine::AudioSource>();
    audio.addComponent<quenvale::AudioController>();
    engine::GameObject::create("AnalyticsController", &root.transform()).addComponent<quenvale::AnalyticsController>();
    auto& ads = engine::GameObject::create("AdsController", &root.transform()).addComponent<quenvale::AdsController>();
    ads.IsTest = settings::kAdsTestMode;
}

void registerStageScenes() {
    engine::SceneRegistry::add(kFirstScene, buildLoadScene);
    engine::SceneRegistry::add(quenvale::SceneNames::MAIN, buildMainScene);
    engine::SceneRegistry::add(quenvale::SceneNames::PLAY, buildPlayScene);
}

}  // namespace content::scenes
