/*
 * Runs the hint as an endless chain of tween cycles. Start records where the images rest, and
 * SwipeHand plays one cycle: ForEachImage applies appear to each image, then slide, and the
 * sequence's end calls SwipeHand again. Each cycle is laid out from the recorded positions, so
 * they must be read before the first one moves anything. The chain ends once the component is
 * gone, since its callbacks then start nothing.
 */
#include "game/ui/SlideToShoot.h"

#include <array>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

namespace quenvale {
namespace {

constexpr float kSwipeLength = 300.0f;
constexpr float kAppearSeconds = 0.1f;
constexpr float kSlideSeconds = 1.0f;
constexpr float kVanishSeconds = 0.2f;
// Counted from the start of the slides. It has to outlast the 1.5 s each image needs to slide and
// vanish, or the next cycle would reset images still being animated.
constexpr float kRestSeconds = 2.0f;

/// When each image of the hint slides and fades within a cycle: hand, then the three trails.
struct Timing {
    float alpha;
    float slideDelay;
    float fadeDelay;
};
// The two delays add up to 0.3 in each row, so the images set off in turn but fade together: the
// hand takes 0.0 + 1.0 + 0.3 + 0.2 = 1.5 s, the last trail 0.3 + 1.0 + 0.0 + 0.2. The rows must
// keep the order of the images in ForEachImage.
constexpr std::array<Timing, 4> kTimings{{{1.0f, 0.0f, 0.3f}, {0.8f, 0.1f, 0.2f}, {0.8f, 0.2f, 0.1f}, {0.8f, 0.3f, 0.0f}}};

void putAtStart(engine::UiImage& image, engine::Vec2 rest) {
    // An image resting at x 120 starts at -180, fully transparent.
    image.transform().setLocalPosition({rest.x - kSwipeLength, rest.y});
    image.color = {1.0f, 1.0f, 1.0f, 0.0f};
}

engine::Tween fadeTo(engine::UiImage& image, float alpha, float duration) {
    return engine::tween::to([&image] { return image.color.a; }, [&image](float a) { image.color.a = a; }, alpha,
                             duration, &image);
}

void appear(engine::UiImage& image, engine::Vec2 rest, int index) {
    putAtStart(image, rest);
    fadeTo(image, kTimings[static_cast<std::size_t>(index)].alpha, kAppearSeconds);
}

void slide(engine::UiImage& image, engine::Vec2 rest, int index) {
    const Timing& timing = kTimings[static_cast<std::size_t>(index)];
    engine::Ref<engine::UiImage> alive(&image);
    const float fadeDelay = timing.fadeDelay;
    engine::tween::localMoveX(image.transform(), rest.x, kSlideSeconds)
        .ease(engine::Ease::OutQuad)
        .delay(timing.slideDelay)
        .onComplete([alive, fadeDelay] {
            // Started on arrival, so the fade's delay counts from the end of the slide.
            if (engine::UiImage* shown = alive.get()) fadeTo(*shown, 0.0f, kVanishSeconds).delay(fadeDelay);
        });
}

}  // namespace

void SlideToShoot::Start() {
    if (auto* hand = ImageHand.get()) _handPos = hand->transform().localPosition();
    if (auto* trail = ImageSwoosh1.get()) _sw1Pos = trail->transform().localPosition();
    if (auto* trail = ImageSwoosh2.get()) _sw2Pos = trail->transform().localPosition();
    if (auto* trail = ImageSwoosh3.get()) _sw3Pos = trail->transform().localPosition();
    SwipeHand();
}

void SlideToShoot::SwipeHand() {
    if (engine::UiImage* hand = ImageHand.get()) putAtStart(*hand, _handPos);
    // The images are looked up again in each call-back: one gone since the cycle began is skipped.
    engine::Ref<SlideToShoot> self(this);
    engine::tween::sequence()
        .appendCallback([self] {
            if (SlideToShoot* hint = self.get()) hint->ForEachImage(appear);
        })
        .appendInterval(kAppearSeconds)
        .appendCallback([self] {
            if (SlideToShoot* hint = self.get()) hint->ForEachImage(slide);
        })
        .appendInterval(kRestSeconds)
        .onComplete([self] {
            if (SlideToShoot* hint = self.get()) hint->SwipeHand();
        });
}

void SlideToShoot::ForEachImage(void (*act)(engine::UiImage&, engine::Vec2, int)) {
    const std::array<std::pair<engine::UiImage*, engine::Vec2>, 4> images{
        {{ImageHand.get(), _handPos}, {ImageSwoosh1.get(), _sw1Pos}, {ImageSwoosh2.get(), _sw2Pos},
         {ImageSwoosh3.get(), _sw3Pos}}};
    for (int i = 0; i < static_cast<int>(images.size()); ++i)
        if (engine::UiImage* image = images[static_cast<std::size_t>(i)].first)
            act(*image, images[static_cast<std::size_t>(i)].second, i);
}

}  // namespace quenvale
