#pragma once
// What the autoplayer sees of the screen, shared by its parts.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/RewardedAdController.h"
#include "game/ui/Popup.h"

namespace quenvale::autoplay {

inline bool Open(const Popup* dialog) { return dialog && dialog->gameObject().activeInHierarchy(); }

/// A button on screen (it may still be greyed out).
inline bool Usable(const engine::Ref<engine::Button>& button) {
    const engine::Button* live = button.get();
    return live && live->gameObject().activeInHierarchy();
}

/// A button on screen that looks pressable: interactable and not faded by its canvas group.
inline bool LooksPressable(const engine::Ref<engine::Button>& button) {
    if (!Usable(button) || !button->interactable()) return false;
    const auto* group = button->gameObject().getComponent<engine::CanvasGroup>();
    return !group || group->alpha >= 1.0f;
}

inline bool VideoReady(const engine::Ref<RewardedAdController>& controller) {
    const RewardedAdController* live = controller.get();
    return live && live->IsAdLoaded();
}

}  // namespace quenvale::autoplay
