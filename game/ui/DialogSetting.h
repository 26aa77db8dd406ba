#pragma once
#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace quenvale {

/// Music, sound and vibration switches; each flips its flag in the record and shows a crossed-out mark while
/// off.
class DialogSetting : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogSetting] --> ";

    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Button> ButtonVibrate;
    engine::Ref<engine::Button> ButtonMusic;
    engine::Ref<engine::Button> ButtonSound;
    engine::Ref<engine::UiImage> ImageXVibrate;
    engine::Ref<engine::UiImage> ImageXMusic;
    engine::Ref<engine::UiImage> ImageXSound;

    /// Opens with every mark matching the record as it is now.
    void Show() override;
    void Start() override;

    // A switch only flips its flag and its mark: the record is written at the next save point,
    // and the audio reads the flags when it next starts a sound.
    void ToggleVibrate();
    void ToggleMusic();
    void ToggleSound();

private:
    void UpdateMarks();
};

}  // namespace quenvale
