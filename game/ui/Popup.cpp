/*
 * Opens and closes a dialog with two parallel tweens, one for the panel and one for the backdrop.
 * Show activates the object and animates both in; Hide animates them out, and the end of the
 * panel's slide deactivates the object. Either call first kills both tweens, so it can interrupt
 * the other halfway. Awake must run before Show, which relies on the colour it stored.
 */
#include "game/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsController.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/play/PlayController.h"
#include "game/ui/DialogManager.h"

namespace quenvale {
namespace {

void requestBanner(bool show) {
    if (AdsController* ads = GameController::AdsController.get()) ads->SetBannerShow(show);
}

bool inPlayStage() {
    quenvale::ScreenManager* screens = GameController::ScreenManager.get();
    return screens && dynamic_cast<PlayController*>(screens->currentStage.get()) != nullptr;
}

int openDialogs() {
    quenvale::DialogManager* dialogs = GameController::DialogManager.get();
    return dialogs ? dialogs->GetNumberActiveDialog() : 0;
}

}  // namespace

void Popup::Awake() {
    // Show overwrites the image's alpha, so the authored value is kept here as the target of later
    // fades.
    if (engine::UiImage* blur = BackgroundBlur.get()) _blurColor = blur->color;
}

void Popup::Show() {
    _closing = false;
    transform().setAsLastSibling();
    _backgroundBlurTweener.kill();
    _groupTweener.kill();
    gameObject().setActive(true);
    if (engine::UiImage* blur = BackgroundBlur.get()) {
        blur->color = _blurColor.withAlpha(0.0f);
        _backgroundBlurTweener = FadeBackdropTo(_blurColor.a, _timeOpen).onComplete([this] { OnShowComplete(); });
    }
    if (Group) {
        SetGroupX(-OffscreenX());
        _groupTweener = SlideGroupTo(0.0f, _timeOpen).ease(engine::Ease::OutBack);
    }
    if (ShowsBanner()) requestBanner(true);
}

void Popup::Hide() {
    _closing = true;
    _backgroundBlurTweener.kill();
    _groupTweener.kill();
    if (Group) {
        _groupTweener = SlideGroupTo(OffscreenX(), _timeClose).onComplete([this] { OnSlideOutComplete(); });
    } else {
        // With no panel there is no slide to wait for.
        OnSlideOutComplete();
    }
    if (BackgroundBlur) _backgroundBlurTweener = FadeBackdropTo(0.0f, _timeClose);
}

void Popup::OnSlideOutComplete() {
    gameObject().setActive(false);
    // The object is already inactive, so this dialog no longer counts as open; the banner stays
    // while another dialog is open or the current stage is not play.
    if (inPlayStage() && openDialogs() == 0) requestBanner(false);
}

float Popup::OffscreenX() {
    engine::RectTransform& own = engine::RectTransform::of(gameObject());
    // Refreshed first so the width read next is current. A 1000-wide dialog with an 800-wide panel
    // gives 500 + 400 = 900: Show starts at -900 and Hide ends at 900. Callers check Group
    // beforehand.
    own.updateLayout();
    return own.rect().width / 2.0f + Group->rect().width / 2.0f;
}

void Popup::SetGroupX(float x) { Group->setAnchoredPosition({x, 0.0f}); }

engine::Tween Popup::SlideGroupTo(float x, float duration) {
    engine::RectTransform* group = Group.get();
    return engine::tween::to([group] { return group->anchoredPosition().x; },
                             [group](float at) { group->setAnchoredPosition({at, group->anchoredPosition().y}); },
                             x, duration, group);
}

engine::Tween Popup::FadeBackdropTo(float alpha, float duration) {
    engine::UiImage* blur = BackgroundBlur.get();
    return engine::tween::to([blur] { return blur->color.a; }, [blur](float a) { blur->color.a = a; }, alpha,
                             duration, blur);
}

}  // namespace quenvale
