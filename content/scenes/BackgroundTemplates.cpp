/*
 * Registers one template per background id, each a root object with a single sprite renderer,
 * under the path that scenes later use to find it.
 */
#include "content/scenes/BackgroundTemplates.h"

#include "content/art/PlayArt.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"

namespace content::scenes {
namespace {

constexpr int kBackgroundSortingOrder = -100;

}  // namespace

std::string backgroundTemplatePath(int id) { return "Prefabs/Backgrounds/Background_" + std::to_string(id); }

void registerBackgroundTemplates() {
    for (int id = 0; id < art::kBackgroundCount; ++id) {
        // The id is captured by value because the builder outlives the loop variable.
        engine::Templates::add(backgroundTemplatePath(id), [id](engine::GameObject& root) {
            auto& view = root.addComponent<engine::SpriteRenderer>();
            view.sprite = kit::paint::sprite(art::backgroundSpritePath(id));
            view.sortingOrder = kBackgroundSortingOrder;
        });
    }
}

}  // namespace content::scenes
