/*
 * Connects the close button and three switches, each of which flips one flag in the record and
 * sets its mark from the new value. Show sets all three marks again, so a flag changed elsewhere
 * since the last showing is drawn correctly.
 */
#include "game/ui/DialogSetting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/save/Preference.h"

namespace quenvale {
namespace {

DataGame& Data() { return Preference::Instance().DataGame; }

/// The off mark of a switch: the holder's own image, else the first image below it.
engine::UiImage* MarkOf(engine::UiImage* holder) {
    if (!holder) return nullptr;
    // A mark that is switched off must still be found here, or ShowMark could not switch it on
    // again.
    return holder->gameObject().getComponentInChildren<engine::UiImage>(true);
}

void ShowMark(const engine::Ref<engine::UiImage>& holder, bool flagOn) {
    // The mark means "off", so it is active exactly when the flag is false.
    if (engine::UiImage* mark = MarkOf(holder.get())) mark->gameObject().setActive(!flagOn);
}

}  // namespace

void DialogSetting::Start() {
    Popup::Start();
    engine::Ref<DialogSetting> self(this);
    auto wire = [self](const engine::Ref<engine::Button>& button, void (DialogSetting::*action)()) {
        if (engine::Button* target = button.get())
            target->onClick.addListener([self, action] {
                if (DialogSetting* dialog = self.get()) (dialog->*action)();
            });
    };
    wire(ButtonClose, &DialogSetting::Hide);
    wire(ButtonVibrate, &DialogSetting::ToggleVibrate);
    wire(ButtonMusic, &DialogSetting::ToggleMusic);
    wire(ButtonSound, &DialogSetting::ToggleSound);
}

void DialogSetting::Show() {
    Popup::Show();
    UpdateMarks();
}

void DialogSetting::ToggleVibrate() {
    // The flag is flipped first because the mark is then drawn from the record, not from a copy
    // that could drift from it.
    Data().IsVibrate = !Data().IsVibrate;
    ShowMark(ImageXVibrate, Data().IsVibrate);
}

void DialogSetting::ToggleMusic() {
    Data().IsMusic = !Data().IsMusic;
    ShowMark(ImageXMusic, Data().IsMusic);
}

void DialogSetting::ToggleSound() {
    Data().IsSound = !Data().IsSound;
    ShowMark(ImageXSound, Data().IsSound);
}

void DialogSetting::UpdateMarks() {
    const DataGame& data = Data();
    ShowMark(ImageXVibrate, data.IsVibrate);
    ShowMark(ImageXMusic, data.IsMusic);
    ShowMark(ImageXSound, data.IsSound);
}

}  // namespace quenvale
