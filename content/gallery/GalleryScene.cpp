/*
 * Registers painted sprites, synthesized clips and a scene builder by name, then lays out a
 * one-page showcase of widgets when that builder runs. The builder creates a camera, an object
 * with two audio sources, and a canvas on which each card function places its own children at
 * fixed coordinates. The cards find their pictures and sounds by the registered names, so
 * registration has to come before the scene is built. Button, slider and tween callbacks keep
 * references to the audio sources and images, so those components must outlive the callbacks.
 */
#include "content/gallery/GalleryScene.h"

#include <string>

#include "content/art/Fonts.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Picture.h"
#include "content/kit/paint/Samples.h"
#include "content/kit/paint/Sprites.h"
#include "content/kit/synth/Samples.h"
#include "content/sound/ClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"

namespace content::gallery {
namespace {

using kit::paint::hex;
using engine::Color;
using engine::TextAnchor;
using engine::UiBuilder;
using engine::Vec2;

// The page's own sounds: the kit's samples, so the gallery plays nothing of the game's.
const std::string kClickClip = "Gallery/Sounds/click";
const std::string kCoinClip = "Gallery/Sounds/coin";
const std::string kMusicClip = "Gallery/Sounds/music";

const Color kInk = hex("#3b2a4a");
const Color kCream = hex("#fff4dc");
const Color kGold = hex("#ffc93c");

void registerSprites() {
    using kit::paint::Picture;
    using kit::paint::Shape;
    // Nine-slice pieces drawn white so that each use tints them.
    kit::paint::registerSprite("Gallery/Panel", 96, 96, {.border = kit::paint::uniformBorder(36.0f)}, [](Picture& c) {
        // The inset runs the panel from 4 to 92. Its corners end at 4 + 28 = 32, inside the
        // 36-pixel border, so slicing stretches straight edges only.
        const kit::paint::Box box = c.box().inflated(-4.0f);
        const kit::paint::Mask mask = c.mask(Shape::roundedRect(box, 28.0f), 4);
        c.fill(mask, Color::white());
        c.stroke(Shape::roundedRect(box, 28.0f), 4.0f, Color::white().withAlpha(0.6f), kit::paint::Align::Inside);
    });
    kit::paint::registerSprite("Gallery/Button", 96, 96, {.border = kit::paint::uniformBorder(40.0f)}, [](Picture& c) {
        // The face spans y 4 to 84 and its shadow, 6 lower, ends at 90 of 96. Both sets of rounded
        // corners lie within the 40-pixel border: 4 + 30 = 34 at the top, and 90 - 30 = 60, past
        // 56, at the bottom.
        const kit::paint::Box face{4.0f, 4.0f, 92.0f, 84.0f};
        // The shadow is painted first so that the face covers all but its lower rim.
        c.fill(Shape::roundedRect(face.translated({0.0f, 6.0f}), 30.0f), Color::rgb8(0, 0, 0, 70));
        c.fill(Shape::roundedRect(face, 30.0f), kit::paint::vertical(face, Color::white(), hex("#e6e6e6")));
    });
    kit::paint::registerSprite("Gallery/Knob", 64, 64, {}, [](Picture& c) {
        // Two pixels above the middle, to leave room for the shadow: the disc ends at y = 56 and
        // the shifted shadow at 59, before its blur.
        const Vec2 centre{32.0f, 30.0f};
        const kit::paint::Mask knob = c.mask(Shape::circle(centre, 26.0f), 6);
        c.dropShadow(knob, {.offset = {0.0f, 3.0f}, .blur = 3.0f, .color = kInk.withAlpha(0.4f)});
        c.fill(knob, kit::paint::vertical(kit::paint::Box{6, 4, 58, 56}, Color::white(), hex("#e8e1d4")));
        c.stroke(Shape::circle(centre, 26.0f), 3.0f, hex("#b9ad99"), kit::paint::Align::Inside);
    });
    // This form of registration takes a callback that returns a finished sprite, because the
    // sample painters draw their own 256-pixel image instead of painting into a given Picture.
    kit::paint::registerSprite("Gallery/Ball", [] {
        auto tex = std::make_shared<engine::Texture>(kit::paint::drawSampleBall(256, hex("#ff5c8a")), "Gallery/Ball");
        return engine::Sprite::fromTexture(tex);
    });
    kit::paint::registerSprite("Gallery/Badge", [] {
        auto tex = std::make_shared<engine::Texture>(kit::paint::drawSampleBadge(256), "Gallery/Badge");
        return engine::Sprite::fromTexture(tex);
    });
    kit::paint::registerSprite("Gallery/Robot/Body", 120, 100, {}, [](Picture& c) {
        const kit::paint::Box box = c.box().inflated(-6.0f);
        c.fill(Shape::roundedRect(box, 26.0f), kit::paint::vertical(box, hex("#7fd3ff"), hex("#2f7fd8")));
        c.stroke(Shape::roundedRect(box, 26.0f), 5.0f, hex("#1d4f91"), kit::paint::Align::Inside);
    });
    kit::paint::registerSprite("Gallery/Robot/Head", 90, 90, {}, [](Picture& c) {
        const Vec2 centre{45.0f, 45.0f};
        // The gradient starts up and to the left of the disc's centre, which reads as a highlight.
        // The farthest rim point is about 15.6 + 40 = 55.6 away, so a radius of 60 covers the
        // whole disc.
        c.fill(Shape::circle(centre, 40.0f), kit::paint::radial(centre + Vec2{-10, -12}, 60.0f, kit::paint::evenStops({hex("#fff1a8"), hex("#ffb020")})));
        c.stroke(Shape::circle(centre, 40.0f), 5.0f, hex("#b35c00"), kit::paint::Align::Inside);
        c.fill(Shape::circle(centre + Vec2{-13, -4}, 9.0f), kInk);
        c.fill(Shape::circle(centre + Vec2{13, -4}, 9.0f), kInk);
        // Angles turn clockwise with y down, so the arc passes through 90 degrees, straight below
        // its centre, and reads as a smile.
        c.fill(Shape::arc(centre + Vec2{0, 8}, 14.0f, 5.0f, 30.0f, 150.0f), kInk);
    });
    kit::paint::registerSprite("Gallery/Robot/Wheel", 64, 64, {}, [](Picture& c) {
        const Vec2 centre{32.0f, 32.0f};
        c.fill(Shape::circle(centre, 29.0f), hex("#3b3f58"));
        c.fill(Shape::circle(centre, 12.0f), hex("#c9cfe8"));
        // Four spokes at 0, 90, 180 and 270 degrees. Without them the wheel would be plain circles
        // and its rotation could not be seen.
        for (int i = 0; i < 4; ++i)
            c.fill(Shape::line(centre, centre + kit::paint::direction(static_cast<float>(i) * 90.0f) * 24.0f, 5.0f), hex("#c9cfe8"));
    });
}

// Looks the robot's pictures up by name, so registerSprites must have run. Slot sizes are in
// skeleton units and keep each picture's proportions: the 120 x 100 body becomes 1.2 x 1.0.
std::shared_ptr<const engine::SkeletonData> robotSkeleton() {
    engine::SkeletonBuilder b("GalleryRobot");
    b.bone("root");
    // Offsets are relative to the parent bone. The head rests at 0.75 + 0.8 = 1.55 above the root
    // and follows the body's bobbing, while the wheels hang from the root and stay level.
    b.bone("body", "root", {.y = 0.75f});
    b.bone("head", "body", {.y = 0.8f});
    b.bone("wheelL", "root", {.x = -0.4f, .y = 0.22f});
    b.bone("wheelR", "root", {.x = 0.4f, .y = 0.22f});
    b.slot("Body", "body", kit::paint::sprite("Gallery/Robot/Body"), {.width = 1.2f, .height = 1.0f});
    b.slot("LeftWheel", "wheelL", kit::paint::sprite("Gallery/Robot/Wheel"), {.width = 0.45f, .height = 0.45f});
    b.slot("RightWheel", "wheelR", kit::paint::sprite("Gallery/Robot/Wheel"), {.width = 0.45f, .height = 0.45f});
    b.slot("Head", "head", kit::paint::sprite("Gallery/Robot/Head"), {.width = 0.8f, .height = 0.8f});
    // Each track lasts 1.2 s and ends in the pose it began with, so the loop has no jump; for the
    // wheels that is a full turn of -360 degrees. Their linear keys keep the speed constant, and
    // the last key needs no curve because no segment follows it.
    b.animation("idle")
        .translate("body", {{0.0f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.08f}, {1.2f, 0.0f, 0.0f}})
        .rotate("head", {{0.0f, -8.0f}, {0.6f, 8.0f}, {1.2f, -8.0f}})
        .rotate("wheelL", {{0.0f, 0.0f, engine::Curve::Linear}, {0.6f, -180.0f, engine::Curve::Linear}, {1.2f, -360.0f}})
        .rotate("wheelR", {{0.0f, 0.0f, engine::Curve::Linear}, {0.6f, -180.0f, engine::Curve::Linear}, {1.2f, -360.0f}});
    return b.build();
}

/// A titled card on the gallery page.
UiBuilder card(const UiBuilder& page, const std::string& title, Vec2 position, Vec2 size) {
    // Hung from the top centre of the page, so a more negative y is further down.
    auto body = page.child(title).anchor({0.5f, 1.0f}).pivot({0.5f, 1.0f}).position(position).size(size)
                    .image(kit::paint::sprite("Gallery/Panel"), kCream).sliced();
    // The anchors span the card's width, so the x size is a difference: -30 on a 680-wide card
    // gives a 650-wide title. It occupies the strip from 10 to 50 below the top edge, which the
    // card's content has to leave free.
    body.child("Title").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, -10}).size({-30, 40})
        .text(title, art::font(art::kFontBold), 26, kInk, TextAnchor::MiddleLeft).raycastTarget(false);
    return body;
}

// The name is both the object's name and the visible caption; `at` is measured from the parent's
// bottom-left corner.
UiBuilder labelButton(const UiBuilder& parent, const std::string& name, Vec2 at, Color face, std::function<void()> onClick) {
    auto button = parent.child(name).anchor({0, 0}).pivot({0, 0}).position(at).size({190, 80})
                      .image(kit::paint::sprite("Gallery/Button"), face).sliced().button(std::move(onClick));
    // The button picture has 4 pixels above its face and 12 below. Keeping the caption 8 clear of
    // the bottom centres it on the face, not on the whole picture.
    button.child("Label").stretch(0, 8, 0, 0)
        .text(name, art::font(art::kFontBold), 30, Color::white(), TextAnchor::MiddleCenter)
        .outline(kit::paint::shade(face, 0.5f), {2, -2}).raycastTarget(false);
    return button;
}

/// Loops a value back and forth so the fills show they are live.
void sweep(engine::UiImage& image, float from, float to, float seconds) {
    // Set before the tween is made, so that its getter starts from this value. The callbacks hold
    // the image by reference, so it must be a live component and not a temporary. With 0.1 to 1 in
    // 2 s, the fill is back at 0.1 after 4 s and repeats without end.
    image.fillAmount = from;
    engine::tween::to([&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; }, to, seconds, &image)
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopType::Yoyo);
}

void imagesCard(const UiBuilder& page) {
    auto c = card(page, "Images", {0, -120}, {680, 230});
    c.child("Simple").anchor({0, 0}).pivot({0, 0}).position({24, 20}).size({150, 150})
        .image(kit::paint::sprite("Gallery/Ball")).preserveAspect();
    c.child("Sliced").anchor({0, 0}).pivot({0, 0}).position({190, 20}).size({170, 150})
        .image(kit::paint::sprite("Gallery/Panel"), hex("#8fd3ff")).sliced()
        .child("Caption").stretch().text("sliced", art::font(art::kFontBold), 28, kInk).raycastTarget(false);
    // Two 36-pixel borders would need 72, more than the bar's height of 40, hence the slice
    // factor.
    auto barBack = c.child("Bar").anchor({0, 0}).pivot({0, 0}).position({380, 120}).size({270, 40})
                       .image(kit::paint::sprite("Gallery/Panel"), hex("#3b2a4a")).sliced(3.0f);
    // No sprite is given, so the fill is a plain tinted rectangle; the insets of 8 leave it 24
    // high inside the bar.
    auto bar = barBack.child("Fill").stretch(8, 8, 8, 8).image(nullptr, hex("#6ee36a"))
                   .filled(engine::FillMethod::Horizontal, 0);
    sweep(bar.get<engine::UiImage>(), 0.1f, 1.0f, 2.0f);
    auto radial = c.child("Radial").anchor({0, 0}).pivot({0, 0}).position({380, 14}).size({96, 96})
                      .image(kit::paint::sprite("Gallery/Badge")).filled(engine::FillMethod::Radial360, 2);
    sweep(radial.get<engine::UiImage>(), 0.25f, 1.0f, 3.0f);
    c.child("Native").anchor({0, 0}).pivot({0, 0}).position({500, 14}).size({96, 96})
        .image(kit::paint::sprite("Gallery/Badge")).preserveAspect().scale(0.9f);
}

void textCard(const UiBuilder& page) {
    auto c = card(page, "Text", {0, -365}, {680, 210});
    auto bold = art::font(art::kFontBold);
    // The colour tags are markup within the string; text outside them takes the ink colour.
    c.child("Rich").anchors({0, 1}, {1, 1}).pivot({0, 1}).position({24, -56}).size({-48, 44})
        .text("Coins <color=#ff8a00>12.3k</color>  score <color=green>+450</color>  <color=red>boss!</color>", bold, 28, kInk,
              TextAnchor::MiddleLeft)
        .raycastTarget(false);
    c.child("Wrapped").anchor({0, 0}).pivot({0, 0}).position({24, 16}).size({380, 100})
        .text("Long lines wrap inside their box, word by word, as a dialog's message does.", art::font(art::kFontRegular),
              22, kInk, TextAnchor::UpperLeft)
        .raycastTarget(false);
    // The text asks for size 60 but may shrink to as little as 12 to fit the 206 x 80 left inside
    // the insets.
    c.child("Best fit").anchor({0, 0}).pivot({0, 0}).position({430, 16}).size({226, 100})
        .image(kit::paint::sprite("Gallery/Panel"), kGold).sliced()
        .child("Text").stretch(10, 10, 10, 10).text("BEST FIT 999,999", bold, 60, Color::white()).bestFit(12, 60)
        .outline(hex("#b35c00"), {2, -2}).raycastTarget(false);
}

// Music and effects use separate sources, so that stopping the music or moving the slider leaves
// the click and coin sounds alone. The callbacks capture both by reference.
void controlsCard(const UiBuilder& page, engine::AudioSource& music, engine::AudioSource& effects) {
    auto c = card(page, "Buttons and sliders", {0, -590}, {680, 300});
    labelButton(c, "CLICK", {24, 150}, hex("#4cd964"), [&effects] {
        effects.playOneShot(engine::Resources<engine::AudioClip>::load(kClickClip));
    });
    labelButton(c, "COIN", {244, 150}, hex("#ffb020"), [&effects] {
        effects.playOneShot(engine::Resources<engine::AudioClip>::load(kCoinClip));
    });
    labelButton(c, "MUSIC", {464, 150}, hex("#3fa9ff"), [&music] {
        // The loop is synthesized on first use, so the page opens without waiting for it.
        if (!music.clip()) music.setClip(engine::Resources<engine::AudioClip>::load(kMusicClip));
        // One button does both jobs. On the first press the clip has only just been set and
        // nothing is playing, so it starts.
        if (music.isPlaying()) music.stop();
        else music.play();
    });
    // Shows the disabled look: no callback, no interaction, and a group alpha that fades face and
    // caption together.
    auto off = labelButton(c, "OFF", {24, 40}, hex("#9aa0b5"), {});
    off.get<engine::Button>().setInteractable(false);
    off.group(0.6f);

    // The starting value of 0.7 repeats the volume buildGallery gives the music. The listener is
    // attached afterwards and does not apply it, so the two numbers must be changed together.
    auto slider = c.child("Volume").anchor({0, 0}).pivot({0, 0}).position({244, 60}).size({300, 40})
                      .slider(0.0f, 1.0f, 0.7f, hex("#d8cbb4"), hex("#ff5c8a"), kit::paint::sprite("Gallery/Knob"), 40.0f);
    slider.get<engine::Slider>().onValueChanged.addListener([&music](float v) { music.setVolume(v); });
    c.child("Volume label").anchor({0, 0}).pivot({0, 0}).position({560, 56}).size({100, 46})
        .text("volume", art::font(art::kFontBold), 22, kInk, TextAnchor::MiddleLeft).raycastTarget(false);
}

void listCard(const UiBuilder& page) {
    auto c = card(page, "Scroll view", {-175, -905}, {330, 340});
    // The inset of 56 keeps the list below the title, leaving a view 340 - 14 - 56 = 270 high.
    auto view = c.child("List").stretch(14, 14, 14, 56);
    auto content = view.scrollContent(false, true);
    // Rows are placed by hand, so the content height must be too: 15 rows of 56 make 840, more
    // than the view, so the list scrolls. The row count here and in the loop must agree.
    content.size({0, 15 * 56.0f});
    for (int i = 0; i < 15; ++i) {
        const Color row = i % 2 ? hex("#ffe7b8") : hex("#ffd48a");
        // Rows are 56 apart and 52 high, which leaves a gap of 4; the last one starts at -784.
        content.child("Row " + std::to_string(i + 1)).anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, -56.0f * i})
            .size({0, 52}).image(kit::paint::sprite("Gallery/Panel"), row).sliced(2.0f)
            .child("Label").stretch(16, 0, 16, 0)
            .text("Level " + std::to_string(i + 1), art::font(art::kFontBold), 24, kInk, TextAnchor::MiddleLeft)
            .raycastTarget(false);
    }
}

void skeletonCard(const UiBuilder& page) {
    // Shares its row with the scroll view: two 330-wide cards centred at -175 and 175 cover -340
    // to 340, the width of the cards above.
    auto c = card(page, "Skeleton and group", {175, -905}, {330, 340});
    auto robot = c.child("Robot").anchor({0.5f, 0}).pivot({0.5f, 0}).position({-50, 30}).size({10, 10});
    auto& graphic = robot.object().addComponent<engine::SkeletonGraphic>(robotSkeleton());
    // One skeleton unit becomes 120 canvas units, whatever the 10 x 10 rectangle says. The head's
    // top, at 1.55 + 0.4 = 1.95, lands 234 above the robot's base.
    graphic.referenceScale = 120.0f;
    graphic.state().setAnimation(0, "idle", true);

    auto faded = c.child("Faded").anchor({1, 0}).pivot({1, 0}).position({-16, 24}).size({110, 170})
                     .image(kit::paint::sprite("Gallery/Panel"), hex("#8fd3ff")).sliced().group(0.5f);
    faded.child("Text").stretch(6, 6, 6, 6).text("group alpha 0.5", art::font(art::kFontBold), 20, kInk)
        .raycastTarget(false);
}

void buildGallery() {
    auto& cameraObject = engine::GameObject::create("Main Camera");
    cameraObject.addComponent<engine::Camera>().backgroundColor = hex("#2b3f86");

    auto& speaker = engine::GameObject::create("Speaker");
    auto& effects = speaker.addComponent<engine::AudioSource>();
    auto& music = speaker.addComponent<engine::AudioSource>();
    music.loop = true;
    music.setVolume(0.7f);

    auto page = UiBuilder::canvas("Gallery", 0);
    page.child("Heading").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, -24}).size({0, 80})
        .text("UI GALLERY", art::font(art::kFontBold), 64, kGold).outline(hex("#7a3e00"), {4, -4}).raycastTarget(false);
    // Each card's y follows from the one above plus a gap of 15: 120 + 230 + 15 = 365, then 365 +
    // 210 + 15 = 590, then 590 + 300 + 15 = 905. Changing a height means moving the cards below
    // it.
    imagesCard(page);
    textCard(page);
    controlsCard(page, music, effects);
    listCard(page);
    skeletonCard(page);
}

// Passes the synthesis functions themselves, not their results, so registering costs no synthesis.
// The names must be the ones the button callbacks load.
void registerGallerySounds() {
    sound::registerClip(kClickClip, kit::synth::samples::buttonClick);
    sound::registerClip(kCoinClip, kit::synth::samples::coinPickup);
    sound::registerClip(kMusicClip, kit::synth::samples::musicLoop);
}

}  // namespace

void registerGalleryScene() {
    registerSprites();
    registerGallerySounds();
    engine::SceneRegistry::add(kGalleryScene, buildGallery);
}

}  // namespace content::gallery
