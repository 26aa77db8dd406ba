/*
 * Plays a one-shot ring that grows out of a button's image while it flashes and fades, then
 * removes its own object. StartEff relies on the image found in Awake and starts two tweens side
 * by side, one for size and one for alpha; the end of the size tween destroys the object.
 */
#include "game/ui/EffectButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace quenvale {
namespace {

void setSize(engine::RectTransform& rect, engine::Vec2 size) {
    rect.setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    rect.setSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
}

}  // namespace

void EffectButton::Awake() { Image = getComponent<engine::UiImage>(); }

void EffectButton::StartEff(engine::UiImage* parent) {
    engine::UiImage* own = Image.get();
    if (!own) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "StartEff(): '" + gameObject().name() + "' has no image");
        // The tween that normally removes the object is not started on this path, so it is
        // destroyed here.
        engine::destroy(gameObject());
        return;
    }
    // The flash rises from whatever alpha the image has, so it must start fully transparent.
    own->color = engine::Color::white().withAlpha(0.0f);
    // Without a parent the ring starts from its own size.
    GrowThenVanish(parent ? *parent : *own);
    FlashAndFade();
}

void EffectButton::GrowThenVanish(engine::UiImage& parent) {
    engine::RectTransform& ring = Image->rectTransform();
    const engine::Vec2 margin{START_MARGIN, START_MARGIN};
    const engine::Vec2 start = parent.rectTransform().size() + margin;
    setSize(ring, start);
    engine::RectTransform* rect = &ring;
    engine::Ref<engine::GameObject> object(&gameObject());
    engine::tween::to([rect] { return rect->size(); }, [rect](engine::Vec2 size) { setSize(*rect, size); },
                      start + engine::Vec2{GROWTH, GROWTH}, DURATION, rect)
        .onComplete([object] {
            // The Ref makes this do nothing if the object has already gone.
            if (engine::GameObject* ringObject = object.get()) engine::destroy(*ringObject);
        });
}

void EffectButton::FlashAndFade() {
    engine::UiImage* image = Image.get();
    auto alpha = [image] { return image->color.a; };
    auto setAlpha = [image](float a) { image->color.a = a; };
    // The two steps together last DURATION, the same as the growth, so the ring fades out just as
    // it reaches full size. FLASH_IN must stay below DURATION for the fade to have any time.
    engine::tween::sequence()
        .append(engine::tween::to(alpha, setAlpha, 1.0f, FLASH_IN, image))
        .append(engine::tween::to(alpha, setAlpha, 0.0f, DURATION - FLASH_IN, image))
        .target(image);
}

}  // namespace quenvale
