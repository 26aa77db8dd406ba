/*
 * Connects the three buttons to their actions when the dialog starts. Two of them only close it;
 * the third closes it first and then asks the platform to open the store link, logging a warning
 * if that fails.
 */
#include "game/ui/DialogRateUs.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Button.h"
#include "game/app/GameController.h"

namespace quenvale {

void DialogRateUs::Start() {
    Popup::Start();
    engine::Ref<DialogRateUs> self(this);
    auto wire = [self](const engine::Ref<engine::Button>& button, void (DialogRateUs::*action)()) {
        // A button that is not set is skipped, so the dialog works with any of them missing.
        if (engine::Button* target = button.get())
            target->onClick.addListener([self, action] {
                if (DialogRateUs* dialog = self.get()) (dialog->*action)();
            });
    };
    wire(Button14Stars, &DialogRateUs::Hide);
    wire(ButtonClose, &DialogRateUs::Hide);
    wire(Button5Stars, &DialogRateUs::On5Stars);
}

void DialogRateUs::On5Stars() {
    Hide();
    // The address is a setting: openUrl refuses anything but a plain http or https link.
    if (!engine::openUrl(GameController::LinkGame()))
        engine::Log::warning(std::string(_SCRIPT_NAME) + "On5Stars(): the store page could not be opened");
}

}  // namespace quenvale
