#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class UiImage;
}

namespace quenvale {

/// A ring that flashes in around a button, widens while it fades out, and removes its object.
class EffectButton : public engine::Behaviour {
public:
    static constexpr const char* _SCRIPT_NAME = "[EffectButton] --> ";
    static constexpr float START_MARGIN = 10.0f;
    static constexpr float GROWTH = 70.0f;
    static constexpr float DURATION = 0.5f;
    static constexpr float FLASH_IN = 0.1f;

    /// The ring's own image, taken when the component is created.
    engine::Ref<engine::UiImage> Image;

    void Awake() override;

    /// Starts the ring around `parent` (the ring's own image when null).
    void StartEff(engine::UiImage* parent);

private:
    void GrowThenVanish(engine::UiImage& parent);
    void FlashAndFade();
};

}  // namespace quenvale
