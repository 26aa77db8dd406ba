/*
 * Celebrates a won level: it fixes the bonus, launches confetti, turns the level number into the
 * next one and credits the coins. Show prepares the amount and resets _bonusPaid, and the bonus is
 * then paid by whichever comes first, the end of the opening in OnShowComplete or a press in
 * OnContinue. OnContinue also restarts the stage and then offers either the rating prompt or an
 * interstitial. The confetti pieces run on their own tweens and remove themselves.
 */
#include "game/ui/DialogLevelClear.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsController.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameColor.h"
#include "game/app/GameController.h"
#include "game/common/NumberCast.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AnalyticsItemIds.h"
#include "game/services/AudioController.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogRateUs.h"

namespace quenvale {
namespace {

constexpr float kBonusPerFirePower = 50.0f;
/// From this advanced level index on (the third cleared level), going back to the menu offers an
/// interstitial.
constexpr std::int32_t kInterstitialFromLevel = 3;
/// The advanced level index at which the rating is asked for: the seventh level was just cleared.
constexpr std::int32_t kRateUsAfterLevel = 7;
/// How far the level number slides out and comes back in from.
constexpr float kLevelSlide = 60.0f;
/// How far beyond the top and bottom edges a confetti piece starts and ends its fall.
constexpr float kConfettiMargin = 20.0f;

/// Toward zero; NaN is 0 and values beyond the range stop at its ends.
std::int32_t truncateCoins(float value) {
    // NaN has to be caught here, since clamping leaves it NaN and converting that to an integer is
    // undefined.
    if (std::isnan(value)) return 0;
    // The limits are held as doubles because a float cannot represent the largest 32-bit integer
    // exactly and would round it up out of range.
    const double low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(static_cast<double>(value)), low, high));
}

int randomDegrees() { return engine::Random::range(0, 360); }

}  // namespace

void DialogLevelClear::Start() {
    Popup::Start();
    engine::Ref<DialogLevelClear> self(this);
    if (engine::Button* button = ButtonContinue.get())
        button->onClick.addListener([self] {
            if (DialogLevelClear* dialog = self.get()) dialog->OnContinue();
        });
}

void DialogLevelClear::Show() {
    const DataGame& data = Preference::Instance().DataGame;
    // Fire power 2.5 gives 2.5 * 50 = 125 coins. Amount and flag are set before Popup::Show, so
    // whatever that call sets off already finds this showing's values.
    _coinBonus = truncateCoins(data.FirePower * kBonusPerFirePower);
    _bonusPaid = false;
    Popup::Show();
    if (engine::Text* level = TextLevel.get()) {
        // A showing that restarts mid-animation begins again from the centre.
        _sequence.kill();
        level->transform().setLocalPosition({0.0f, level->transform().localPosition().y});
        // CurrentLevel has already been advanced, so as a plain number it names the level just
        // cleared: after the seventh level it is 7, and the animation later changes the text to 8.
        level->text = std::to_string(data.CurrentLevel);
    }
    if (engine::Text* bonus = TextCoinBonus.get()) bonus->text = std::to_string(_coinBonus);
    LaunchConfetti();
}

void DialogLevelClear::OnShowComplete() {
    Popup::OnShowComplete();
    AnimateLevelNumber();
    PayBonus();
}

void DialogLevelClear::OnContinue() {
    // Pressed during the opening, before the bonus was credited: the player still gets it.
    PayBonus();
    Hide();
    if (PlayController* play = PlayController::Current()) {
        // An empty list offers no index to draw, so the present background then stays.
        if (!play->BackgroundPrefabs.empty())
            play->SetBackground(engine::Random::range(0, static_cast<int>(play->BackgroundPrefabs.size())));
        play->SetGameStatus(Game_Status::START);
    }
    // The prompt takes the place of the interstitial, so the player does not get both from one
    // press.
    if (OfferRateUs()) return;
    if (Preference::Instance().DataGame.CurrentLevel >= kInterstitialFromLevel)
        if (AdsController* ads = GameController::AdsController.get()) ads->ShowInterstitial();
}

bool DialogLevelClear::OfferRateUs() {
    DataGame& data = Preference::Instance().DataGame;
    // The level must match exactly: a player already past index 7 is not asked, even with RateUs
    // still false.
    if (data.RateUs || data.CurrentLevel != kRateUsAfterLevel) return false;
    DialogManager* dialogs = GameController::DialogManager.get();
    quenvale::DialogRateUs* rateUs = dialogs ? dialogs->DialogRateUs() : nullptr;
    // Returns before RateUs is set, so a prompt that could not be made is not recorded as shown,
    // and OnContinue goes on to the interstitial.
    if (!rateUs) return false;
    // Marked before it opens and saved at once: the prompt comes once over the life of the record,
    // even if the game is closed while it shows.
    data.RateUs = true;
    Preference::Instance().SaveSoon();
    rateUs->Show();
    return true;
}

void DialogLevelClear::AnimateLevelNumber() {
    engine::Text* level = TextLevel.get();
    if (!level) return;
    engine::Transform& shown = level->transform();
    const engine::Ref<engine::Text> text(level);
    // Stops a sequence still running from an earlier showing, so that two of them never move the
    // same text.
    _sequence.kill();
    _sequence = engine::tween::sequence();
    // The steps add up to 0.7 seconds: a pause of 0.2, a slide left to -60 in 0.2, a jump to +60
    // with the new number, a pause of 0.1 and a slide back to the centre in 0.2.
    _sequence.appendInterval(0.2f)
        .append(engine::tween::localMoveX(shown, -kLevelSlide, 0.2f).ease(engine::Ease::Linear))
        .appendCallback([text] {
            // The callback runs later, when the text may be gone, so it goes through the Ref
            // instead of the raw pointer.
            engine::Text* number = text.get();
            if (!number) return;
            engine::Transform& at = number->transform();
            at.setLocalPosition({kLevelSlide, at.localPosition().y});
            number->text = std::to_string(Preference::Instance().DataGame.CurrentLevel + 1);
        })
        .appendInterval(0.1f)
        .append(engine::tween::localMoveX(shown, 0.0f, 0.2f).ease(engine::Ease::Linear))
        .target(level);
}

void DialogLevelClear::PayBonus() {
    if (_bonusPaid) return;
    // Set before the coins are credited, so a repeated call during the payout cannot credit them
    // again.
    _bonusPaid = true;
    DataGame& data = Preference::Instance().DataGame;
    // The credit does not depend on the analytics or audio controllers below; either may be absent
    // without costing the player the bonus.
    data.Coin = addSaturating(data.Coin, _coinBonus);
    if (AnalyticsController* analytics = GameController::AnalyticsController.get())
        analytics->CacheResourceSource(SourcePlayGameItemId::ItemType, SourcePlayGameItemId::LevelComplete, _coinBonus);
    if (AudioController* audio = GameController::AudioController.get())
        audio->PlayOneShot(DATA_RESOURCES::AUDIO::COIN_FLY);
    engine::Log::info(std::string(_SCRIPT_NAME) + "PayBonus(): level bonus " + std::to_string(_coinBonus) +
                      " paid");
    Preference::Instance().SaveSoon();
}

void DialogLevelClear::LaunchConfetti() {
    // The pieces are placed in the dialog's parent, whose area gives the width and height of the
    // fall.
    engine::Transform* parent = transform().parent();
    if (!parent || !Firework) return;
    engine::RectTransform& area = engine::RectTransform::of(parent->gameObject());
    // The layout is brought up to date first, because the rectangle read next sets where the
    // pieces start and end.
    area.updateLayout();
    const engine::Rect rect = area.rect();
    for (int i = 0; i < CONFETTI_COUNT; ++i) LaunchConfettiPiece(*parent, rect.y, rect.width, rect.height);
}

void DialogLevelClear::LaunchConfettiPiece(engine::Transform& parent, float bottom, float width, float height) {
    engine::UiImage& image = CreateImage(Firework, parent);
    // Keeps the falling pieces from catching presses meant for the buttons beneath them.
    image.raycastTarget = false;
    const auto& palette = GameColor::GAME_COLOR;
    // The integer range has to leave out its upper end for the index to stay inside the palette,
    // and the palette must not be empty.
    image.color = palette[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(palette.size())))];
    engine::GameObject& piece = image.gameObject();
    engine::Transform& placement = piece.transform();
    placement.setLocalRotation(static_cast<float>(randomDegrees()));
    placement.setLocalScale({engine::Random::range(0.5f, 1.0f), engine::Random::range(0.3f, 1.0f)});
    // With a 1080 by 1920 area whose bottom is at -960, a piece starts at height 980, between -540
    // and 540 across, and ends at -980. The horizontal range assumes an origin in the middle of
    // the area.
    placement.setLocalPosition(
        {engine::Random::range(-width / 2.0f, width / 2.0f), bottom + height + kConfettiMargin});
    // Stays hidden during its random delay; the start of the rotation tween switches it on.
    piece.setActive(false);
    const float fall = engine::Random::range(0.8f, 1.6f);
    const float delay = engine::Random::range(0.0f, 1.0f);
    const engine::Ref<engine::GameObject> shown(&piece);
    // Both tweens share the same fall time and delay, so turning and falling start and end
    // together, at most 2.6 seconds after launch.
    engine::tween::localRotate(placement, static_cast<float>(randomDegrees()), fall)
        .ease(engine::Ease::Linear)
        .delay(delay)
        .onStart([shown] {
            if (engine::GameObject* confetti = shown.get()) confetti->setActive(true);
        });
    engine::tween::localMoveY(placement, bottom - kConfettiMargin, fall)
        .ease(engine::Ease::Linear)
        .delay(delay)
        .onComplete([shown] {
            // Without this, up to 60 spent pieces would be left in the parent after a showing.
            if (engine::GameObject* confetti = shown.get()) engine::destroy(*confetti);
        });
}

}  // namespace quenvale
