/*
 * Presses buttons through the simulated pointer and checks what the player gets back: the shrink,
 * the ring effect, the click sound and the tilt of ButtonShake. ButtonFeedbackTest supplies the
 * canvas, the audio component and the helpers. A test builds a button, presses or releases at a
 * screen point, steps the world and then reads scales, child rings and recorded sounds, with waits
 * chosen against delays such as the 0.07 s before a click plays. The shake tests reuse the canvas
 * but start and stop the shaking directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/effects/ButtonRingTemplates.h"
#include "content/sound/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/save/Preference.h"
#include "game/services/AudioController.h"
#include "game/ui/AdditionButton.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/EffectButton.h"
#include "tests/support/game/GameHarness.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using quenvale::AdditionButton;
using quenvale::EFFECT_TYPE;
using quenvale::EffectButton;
using quenvale::GameController;
using Audio = quenvale::DATA_RESOURCES::AUDIO;
using Prefab = quenvale::DATA_RESOURCES::PREFAB;
using content::effects::kCircleRingSprite;
using content::effects::kRectangleRingSprite;

const Vec2 kButtonSize{200.0f, 120.0f};
const Vec2 kCentre{360.0f, 640.0f};  // the button's centre on the 720 x 1280 screen

/// A canvas holding the button under test, with the real audio component recording what it plays.
class ButtonFeedbackTest : public testing_support::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        content::effects::registerButtonRingTemplates();
        content::sound::registerGameSounds();
        ASSERT_TRUE(engine::Resources<engine::AudioClip>::has(Audio::EFFECT_CLICK));
        GameObject& audio = GameObject::create("Audio");
        audio.addComponent<engine::AudioSource>();
        GameController::AudioController = &audio.addComponent<quenvale::AudioController>();
        canvasRoot = &engine::UiBuilder::canvas("Canvas").object();
    }
    void TearDown() override {
        // The pointer is static and outlives the test, while the component it names belongs to
        // this test's world. It is cleared before the harness is torn down.
        GameController::AudioController = nullptr;
        GameHarness::TearDown();
    }

    engine::UiBuilder canvas() const { return engine::UiBuilder(*canvasRoot); }
    // Each call adds another child named Button, so a test that loops destroys the old one before
    // it builds the next in the same place.
    engine::UiBuilder buttonObject() const {
        return canvas().child("Button").size(kButtonSize).image(nullptr).button();
    }
    AdditionButton& makeButton(EFFECT_TYPE type) const {
        return buttonObject().object().addComponent<AdditionButton>(type);
    }

    /// Clicks the audio component has played so far (it plays each one 0.07 s after the request).
    int clicksHeard() const {
        // Sounds are matched by the clip's name, so other one-shots do not count. With no recorder
        // the answer is 0.
        const std::string click = engine::Resources<engine::AudioClip>::load(Audio::EFFECT_CLICK)->name();
        const auto* recorder = world->service<engine::AudioSystem>().recorder();
        return recorder ? static_cast<int>(recorder->count(engine::AudioEvent::Kind::OneShot, click)) : 0;
    }
    // Looks at direct children only, in child order. The quick-press test relies on that order
    // when it takes the last entry as the newest ring.
    static std::vector<EffectButton*> rings(const AdditionButton& button) {
        std::vector<EffectButton*> found;
        for (engine::Transform* child : button.transform().children())
            if (auto* ring = child->gameObject().getComponent<EffectButton>()) found.push_back(ring);
        return found;
    }
    void pressAndStep(Vec2 at) {
        press(at);
        step();
    }
    void releaseAndStep(Vec2 at) {
        release(at);
        step();
    }

    GameObject* canvasRoot = nullptr;
};

struct PressCase {
    EFFECT_TYPE type;
    float heldScale;
    const char* ringSprite;  // null: no ring
    int clicksOnPress;
};

// Gives each run its name. The array is indexed by the enum's value, so its order must follow
// EFFECT_TYPE, and a new type in the table needs a name here.
std::string typeName(const testing::TestParamInfo<PressCase>& info) {
    static const char* const kNames[] = {"NORMAL", "CIRCLE", "RECTANGLE", "NOEFF"};
    return kNames[static_cast<int>(info.param.type)];
}

class ButtonPressFeedbackTest : public ButtonFeedbackTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressFeedbackTest, PressAndReleaseThroughThePointer) {
    const PressCase c = GetParam();
    AdditionButton& button = makeButton(c.type);
    EXPECT_EQ(static_cast<bool>(button.trigger), c.type != EFFECT_TYPE::NOEFF);

    pressAndStep(kCentre);
    // A quarter second is well past the 0.07 s sound delay, yet short enough that the ring, which
    // lives about half a second, can still be counted.
    stepSeconds(0.25);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, c.heldScale);
    EXPECT_FLOAT_EQ(button.transform().localScale().y, c.heldScale);
    const std::vector<EffectButton*> made = rings(button);
    ASSERT_EQ(made.size(), c.ringSprite ? 1u : 0u);
    if (c.ringSprite) {
        EXPECT_EQ(made[0]->Image->sprite->name, c.ringSprite);
    }
    EXPECT_EQ(clicksHeard(), c.clicksOnPress);

    // For NOEFF the click comes now, 0 becoming 1. For the other types the release must add
    // nothing, so the count stays at 1.
    releaseAndStep(kCentre);
    stepSeconds(0.25);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
    EXPECT_EQ(clicksHeard(), 1) << "one click per tap, on press or on click";
}

INSTANTIATE_TEST_SUITE_P(EveryEffectType, ButtonPressFeedbackTest,
                         testing::Values(PressCase{EFFECT_TYPE::NORMAL, 0.95f, nullptr, 1},
                                         PressCase{EFFECT_TYPE::CIRCLE, 0.95f, kCircleRingSprite, 1},
                                         PressCase{EFFECT_TYPE::RECTANGLE, 0.95f, kRectangleRingSprite, 1},
                                         PressCase{EFFECT_TYPE::NOEFF, 1.0f, nullptr, 0}),
                         typeName);

// The button covers x 260 to 460 and y 580 to 700, so a release at (40, 40) is clearly off it. The
// 0.2 s wait outlasts the sound delay; a shorter one could miss a click that was still on its way.
TEST_F(ButtonFeedbackTest, NoEffectButtonClicksOnlyWhenReleasedOverIt) {
    AdditionButton& button = makeButton(EFFECT_TYPE::NOEFF);
    pressAndStep(kCentre);
    releaseAndStep({40.0f, 40.0f});  // dragged off: no click
    stepSeconds(0.2);
    EXPECT_EQ(clicksHeard(), 0);
    EXPECT_TRUE(rings(button).empty());
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
}

TEST_F(ButtonFeedbackTest, QuickPressesEachSendARingThatIsGoneHalfASecondLater) {
    AdditionButton& button = makeButton(EFFECT_TYPE::CIRCLE);
    // These references turn false once their object is destroyed, so a ring can be asked about
    // after it has gone.
    std::vector<engine::Ref<GameObject>> made;
    std::vector<double> bornAt;
    for (int i = 0; i < 3; ++i) {
        pressAndStep(kCentre);
        const std::vector<EffectButton*> now = rings(button);
        ASSERT_EQ(now.size(), made.size() + 1);
        made.emplace_back(&now.back()->gameObject());
        bornAt.push_back(world->time().frameTime);
        step(2);
        releaseAndStep(kCentre);
        step(2);
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        // The wait is worked out from the ring's own birth time. At age 0.45 s it and the younger
        // rings must still exist; 0.1 s later, at 0.55 s, it must be gone.
        stepSeconds(bornAt[i] + 0.45 - world->time().frameTime);
        for (std::size_t k = i; k < made.size(); ++k) EXPECT_TRUE(made[k]) << "ring " << k << " still growing";
        stepSeconds(0.1);
        EXPECT_FALSE(made[i]);
    }
    EXPECT_TRUE(rings(button).empty());
}

TEST_F(ButtonFeedbackTest, RingFlashesInAroundItsParentWidensAndFades) {
    struct Case {
        bool withParent;
        Vec2 startSize;
    };
    const Vec2 ownSize{100.0f, 100.0f};  // the template's own rect
    const Vec2 margin{EffectButton::START_MARGIN, EffectButton::START_MARGIN};
    // With a parent the ring starts from the button's 200 x 120, without one from its own 100 x
    // 100. START_MARGIN is added to width and height in either case.
    for (const Case& c : {Case{true, kButtonSize + margin}, Case{false, ownSize + margin}}) {
        SCOPED_TRACE(c.withParent ? "around a button" : "around itself");
        engine::UiBuilder host = buttonObject();
        auto* ring = quenvale::BaseController::InstantiatePrefab<EffectButton>(Prefab::CIRCLE_BUTTON_EFFECT);
        ASSERT_NE(ring, nullptr);
        ring->transform().setParent(&host.object().transform(), false);
        engine::Ref<GameObject> object(&ring->gameObject());
        // These references are good only while the ring lives. After the last wait only `object`
        // may be asked.
        engine::UiImage& image = *ring->Image;
        engine::RectTransform& rect = image.rectTransform();

        ring->StartEff(c.withParent ? &host.get<engine::UiImage>() : nullptr);
        EXPECT_EQ(image.color, engine::Color::white().withAlpha(0.0f));
        EXPECT_EQ(rect.size(), c.startSize);

        stepSeconds(EffectButton::FLASH_IN);
        EXPECT_GT(image.color.a, 0.95f) << "fully in after 0.1 s";
        // The ring is now 0.1 + 0.35 = 0.45 s old: almost faded out and widened by nearly the full
        // GROWTH, hence the tolerance of 2 units.
        stepSeconds(0.35);
        EXPECT_LT(image.color.a, 0.1f);
        const Vec2 grown = rect.size() - c.startSize;
        EXPECT_NEAR(grown.x, EffectButton::GROWTH, 2.0f);
        EXPECT_NEAR(grown.y, EffectButton::GROWTH, 2.0f);
        ASSERT_TRUE(object);
        stepSeconds(0.1);
        EXPECT_FALSE(object);
        engine::destroy(host.object());
        step();
    }
}

// Destroys the component but keeps its object, whose image and engine button the pointer can still
// hit. Whatever the component hooked up must go with it, so the tap brings no click, shrink or
// ring.
TEST_F(ButtonFeedbackTest, ComponentRemovedAloneStopsItsFeedback) {
    for (EFFECT_TYPE type : {EFFECT_TYPE::CIRCLE, EFFECT_TYPE::NOEFF}) {
        SCOPED_TRACE(static_cast<int>(type));
        AdditionButton& button = makeButton(type);
        GameObject& object = button.gameObject();
        const int heard = clicksHeard();
        engine::destroy(button);
        step();
        pressAndStep(kCentre);
        releaseAndStep(kCentre);
        stepSeconds(0.2);
        EXPECT_EQ(clicksHeard(), heard);
        EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
        EXPECT_EQ(object.transform().childCount(), 0);
        engine::destroy(object);
        step();
    }
}

// ---- ButtonShake ----------------------------------------------------------------------------

/// Degrees in (-180, 180], so -10 and 350 compare alike.
float signedAngle(float degrees) {
    // fmod keeps the sign of its input, so both ends need folding: 190 becomes -170, while -190
    // becomes 170. Exactly -180 is turned into 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

class ButtonShakeTest : public ButtonFeedbackTest {
protected:
    quenvale::ButtonShake& makeShake() {
        auto b = canvas().child("Shake").size(kButtonSize).image(nullptr);
        return b.object().addComponent<quenvale::ButtonShake>();
    }
    float tilt(const quenvale::ButtonShake& shake) const { return signedAngle(shake.transform().localRotation()); }
    /// Steps until `at` seconds after `start`.
    void stepTo(double start, double at) { stepSeconds(start + at - world->time().frameTime); }
};

TEST_F(ButtonShakeTest, WigglesEveryOnePointFourSecondsAndIgnoresARepeatedStart) {
    quenvale::ButtonShake& shake = makeShake();
    const double start = world->time().frameTime;
    shake.StartShaking();
    const engine::Sequence first = shake.sequence;
    ASSERT_TRUE(first.isActive());

    struct Sample {
        double at;
        float degrees;
        bool startAgain;  // mid-cycle: must not start over
    };
    // A cycle rests for 1 s, then reaches -10 at 1.1 s, +10 at 1.3 s and upright at 1.4 s. The
    // later samples repeat it: 2.5 is 1.4 + 1.1. If the second start at 1.1 s began anew, the
    // button would be resting at 1.3 s instead of standing at +10.
    const Sample cycle[] = {{0.5, 0, false}, {1.1, -10, true}, {1.3, 10, false}, {1.4, 0, false},
                            {2.0, 0, false}, {2.5, -10, false}, {2.7, 10, false}};
    for (const Sample& s : cycle) {
        stepTo(start, s.at);
        EXPECT_NEAR(tilt(shake), s.degrees, 1.0f) << "at " << s.at << " s";
        if (s.startAgain) shake.StartShaking();
    }
    EXPECT_TRUE(shake.sequence == first);
}

TEST_F(ButtonShakeTest, StopMidTiltLeavesItUprightAndALaterStartBeginsAnew) {
    quenvale::ButtonShake& shake = makeShake();
    const double start = world->time().frameTime;
    shake.StartShaking();
    stepTo(start, 1.2);  // swinging from -10 to +10
    ASSERT_GT(std::abs(tilt(shake)), 1.0f);

    shake.StopShaking();
    EXPECT_EQ(tilt(shake), 0.0f);
    EXPECT_FALSE(shake.sequence.isActive());
    // Had the cycle run on, this wait would end 2.7 s after the start, at its +10 peak.
    stepSeconds(1.5);
    EXPECT_EQ(tilt(shake), 0.0f);

    const double again = world->time().frameTime;
    shake.StartShaking();
    EXPECT_TRUE(shake.sequence.isActive());
    stepTo(again, 0.9);
    EXPECT_EQ(tilt(shake), 0.0f) << "a fresh cycle waits its full second first";
    stepTo(again, 1.1);
    EXPECT_NEAR(tilt(shake), -10.0f, 1.0f);
}

}  // namespace
