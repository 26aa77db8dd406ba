/*
 * Makes a child object with a sprite renderer and a QuickFlash that drives it, then returns the
 * flash so the caller can adjust it further, as the ball template does with PeakAlpha.
 */
#include "content/effects/QuickFlashParts.h"

#include <string>

#include "content/kit/paint/Sprites.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace content::effects {

quenvale::QuickFlash& addQuickFlash(engine::Transform& parent, std::string_view name, const char* art,
                                    int sortingOrder, float seconds) {
    // A string_view does not convert to std::string implicitly, hence the explicit copy.
    auto& flashObject = engine::GameObject::create(std::string(name), &parent);
    auto& view = flashObject.addComponent<engine::SpriteRenderer>();
    view.sprite = kit::paint::sprite(art);
    view.sortingOrder = sortingOrder;
    view.color = engine::Color::white().withAlpha(0.0f);
    auto& flash = flashObject.addComponent<quenvale::QuickFlash>();
    flash.SpriteView = &view;
    flash.Duration = seconds;
    return flash;
}

}  // namespace content::effects
