/*
 * Runs a toast from showing to leaving. A Show overload with text starts the popup, picks the
 * one-line or notice form, then sets the hold time and the text. Once the popup reports it is
 * shown, a routine waits out that hold time and hides it.
 */
#include "game/ui/Toast.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quenvale {

void Toast::Show() {
    // A toast shown again while the last one waits to leave gets its own full time on screen.
    if (isActiveAndEnabled()) stopAllRoutines();
    Popup::Show();
}

void Toast::Show(const std::string& text) {
    Show();
    UseNoticeForm(false);
    // A notice shown earlier may have left a longer time here, so the default is put back.
    _holdTime = HOLD_TIME;
    if (engine::Text* line = Text.get()) line->text = text;
}

void Toast::Show(const std::string& text, float holdTime) {
    Show();
    UseNoticeForm(true);
    _holdTime = holdTime;
    if (engine::Text* line = Text.get()) line->text = text;
}

void Toast::UseNoticeForm(bool notice) {
    engine::Text* line = Text.get();
    engine::RectTransform* group = Group.get();
    if (!line || !group) return;
    // The form is copied once, before the first overwrite, so a notice's values cannot be taken
    // for the template's.
    if (!_authored) {
        _authored = Form{group->anchorMin(), group->sizeDelta(), line->horizontalOverflow,
                         line->resizeTextMinSize, line->resizeTextMaxSize, line->supportRichText};
    }
    const Form form = notice ? Form{{0.5f, NOTICE_ANCHOR_Y}, {NOTICE_WIDTH, NOTICE_HEIGHT},
                                    engine::HorizontalWrapMode::Wrap, NOTICE_MIN_FONT, NOTICE_MAX_FONT, false}
                             : *_authored;
    group->setAnchors(form.anchor, form.anchor);
    group->setSizeDelta(form.size);
    line->horizontalOverflow = form.wrap;
    line->resizeTextMinSize = form.minFont;
    line->resizeTextMaxSize = form.maxFont;
    line->supportRichText = form.richText;  // a notice may quote a path, whatever it holds
}

void Toast::OnShowComplete() {
    Popup::OnShowComplete();
    startRoutine(_hide());
}

engine::Routine Toast::_hide() {
    co_await engine::waitSeconds(_holdTime);
    Hide();
}

}  // namespace quenvale
