/*
 * Polls the ad controller in Update and turns its loaded flag into the look and behaviour of the
 * button. A missing controller counts as not ready, so the spinner runs until one is set and has a
 * video. The face colour goes through ShowReady, which is called only when the state differs from
 * the one last painted.
 */
#include "game/ads/AdButton.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "game/ads/RewardedAdController.h"

namespace quenvale {

void AdButton::SetAdController(RewardedAdController* controller) { _adController = controller; }

void AdButton::Start() {
    engine::UiImage* load = Load.get();
    if (!load) return;
    _spin = engine::tween::rotate(load->transform(), -360.0f, kSpinSeconds, engine::tween::RotateMode::FastBeyond360)
                .ease(engine::Ease::Linear)
                .loops(-1, engine::LoopType::Restart);
}

void AdButton::Update() {
    const RewardedAdController* controller = _adController.get();
    const bool ready = controller && controller->IsAdLoaded();
    if (engine::UiImage* load = Load.get()) load->gameObject().setActive(!ready);
    if (engine::UiImage* icon = Icon.get()) icon->gameObject().setActive(ready);
    if (engine::Button* button = Button.get()) button->setEnabled(ready);
    // _shownReady starts at -1, which equals neither 0 nor 1, so the first frame paints whatever
    // the state is.
    if (static_cast<int>(ready) != _shownReady) ShowReady(ready);
}

void AdButton::ShowReady(bool ready) {
    engine::Button* button = Button.get();
    engine::Graphic* face = button ? button->targetGraphic.get() : nullptr;
    // Without a face _shownReady keeps its value, so the next Update tries again.
    if (!face) return;
    // The colour is read once, before the first grey is applied; a later read could take the grey
    // for the authored colour.
    if (_shownReady < 0) _authoredColor = face->color;
    const engine::Color grey{0.5f, 0.5f, 0.5f, _authoredColor.a};
    face->color = ready ? _authoredColor : grey;
    _shownReady = ready ? 1 : 0;
}

}  // namespace quenvale
