#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class Button;
class RectTransform;
class UiImage;
}  // namespace engine

namespace quenvale {

/// Base of every dialog: the panel slides in from the left and out to the right while the dimmed
/// backdrop behind it fades in and out. A dialog counts as open while its object is active, from
/// the start of Show to the end of the slide-out that Hide starts.
class Popup : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[Popup] --> ";

    /// The panel that slides.
    engine::Ref<engine::RectTransform> Group;
    /// The full-screen dimming behind the panel.
    engine::Ref<engine::UiImage> BackgroundBlur;
    /// What Esc (or a controller's B) presses while the dialog is on top: its own close, back or
    /// continue button; null where it has none, and Esc does nothing.
    engine::Ref<engine::Button> ButtonEscape;

    /// Reads the backdrop's authored colour; subclasses that override it call it first.
    void Awake() override;
    virtual void Show();
    /// Never overridden: every dialog leaves the same way.
    virtual void Hide();
    /// Runs once the opening animation has finished.
    virtual void OnShowComplete() {}

    /// Hide has begun and the panel is sliding out (or gone).
    bool IsClosing() const { return _closing; }

    float timeOpen() const { return _timeOpen; }
    float timeClose() const { return _timeClose; }

protected:
    /// Opening asks for the banner advert unless the dialog says otherwise.
    virtual bool ShowsBanner() const { return true; }

private:
    /// How far the panel's centre sits from the middle when it waits just beyond a side edge.
    float OffscreenX();
    void SetGroupX(float x);
    engine::Tween SlideGroupTo(float x, float duration);
    engine::Tween FadeBackdropTo(float alpha, float duration);
    void OnSlideOutComplete();

    engine::Tween _backgroundBlurTweener;
    /// The panel's slide in either direction; Show stops a slide-out still running so its end
    /// cannot close the dialog that was just opened again.
    engine::Tween _groupTweener;
    engine::Color _blurColor{};
    bool _closing = false;
    float _timeOpen = 0.35f;
    float _timeClose = 0.25f;
};

}  // namespace quenvale
