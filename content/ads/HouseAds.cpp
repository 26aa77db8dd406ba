/*
 * Assembles the game's own ads as plain data and hands them over in one call. A table row picks a
 * cannon, a scenery, a bullet and a caption, and becomes a slide whose cannon is a list of picture
 * paths with positions. A separate helper collects the paths of the overlay pictures and balls,
 * plus the ball colours. Pictures are registered along the way: the shared ad art before any slide
 * is built, a cannon's own sprites right before their paths are asked for.
 */
#include "content/ads/HouseAds.h"

#include <array>

#include "content/ads/HouseAdArt.h"
#include "content/art/Fonts.h"
#include "content/art/PlayArt.h"
#include "content/cannons/CannonDesigns.h"
#include "content/cannons/CannonLayout.h"
#include "content/cannons/CannonSprites.h"
#include "content/field/BallFaceArt.h"
#include "game/app/GameColor.h"
#include "sdk/adnetwork/HouseAdInventory.h"

namespace content::ads {
namespace {

using sdk::adnetwork::HouseAdCannon;
using sdk::adnetwork::HouseAdCannonPart;
using Motion = HouseAdCannonPart::Motion;
namespace L = cannons::layout;

// The three numbers are ids passed on unchanged to the cannon, scenery and bullet lookups, so a
// new row may use only ids that exist there.
struct SlideDesign {
    int cannon;
    int background;
    int bullet;
    const char* caption;
};

constexpr std::array<SlideDesign, 5> kSlides{{
    {0, 0, 0, "Blast the bouncing balls!"},
    {3, 2, 3, "Unlock ten mighty cannons"},
    {4, 5, 5, "Rockets, lasers, gatlings"},
    {8, 4, 7, "Upgrade your fire power"},
    {9, 7, 10, "Take on giant bosses"},
}};

/// Cannon `id` as its skeleton assembles it, back to front.
HouseAdCannon cannon(int id, int bullet) {
    cannons::registerCannonSprites(id);
    // The id indexes the design table directly, so it must be a valid position in it.
    const cannons::CannonDesign& d = cannons::cannonDesigns()[static_cast<std::size_t>(id)];
    const auto part = [id](const char* name) { return cannons::cannonSpritePath(id, name); };
    const bool tank = d.shape == cannons::BodyShape::Tank;
    // Heights add up from the ground: the barrel is offset from the turret, and the turret from
    // the body.
    const float barrelY = L::kBodyY + L::kTurretY + L::kBarrelY;
    const float armY = L::kBodyY + L::kArmY;
    // Without a tank body the wheel's centre sits one radius up, so the wheel just touches height
    // 0, where the shadow lies.
    const float wheelY = tank ? L::kWheelY : L::kWheelRadius;
    // The picture is 72/60 = 1.2 times as wide as the wheel itself: a radius of 10 gives 2 * 10 *
    // 1.2 = 24.
    const float wheelSize = 2.0f * (tank ? L::kTankWheelRadius : L::kWheelRadius) * 72.0f / 60.0f;
    HouseAdCannon c;
    // Set before the part list, because the flash is placed at this height.
    c.muzzleHeight = barrelY + d.barrelLength;
    c.bullet = art::bulletSpritePath(bullet);
    c.parts = {
        {part("Shadow"), {0.0f, 0.0f}, {}, false, Motion::Ground},
        {part("Arm"), {-L::kArmX, armY}, {}, false, Motion::Body},
        {part("Arm"), {L::kArmX, armY}, {}, true, Motion::Body},
        {part("Barrel"), {0.0f, barrelY}, {}, false, Motion::Barrel},
        {part("Flash"), {0.0f, c.muzzleHeight}, {}, false, Motion::Flash},
        {part("Body"), {0.0f, L::kBodyY}, {}, false, Motion::Body},
        {part("Turret"), {0.0f, L::kBodyY + L::kTurretY}, {}, false, Motion::Body},
    };
    if (tank) c.parts.push_back({part("Tread"), {0.0f, 0.0f}, {}, false, Motion::Ground});
    // Appended last, so the wheels lie in front of the body and, on a tank, the tread.
    for (const float side : {-1.0f, 1.0f})
        c.parts.push_back({part("Wheel"), {side * L::kWheelX, wheelY}, {wheelSize, wheelSize}, false, Motion::Wheel});
    return c;
}

sdk::adnetwork::HouseAdArt art() {
    sdk::adnetwork::HouseAdArt a{.logo = houseAdArtPath("Logo"),
                                 .captionRibbon = houseAdArtPath("CaptionRibbon"),
                                 .callToAction = houseAdArtPath("CallToAction"),
                                 .closeButton = houseAdArtPath("CloseButton"),
                                 .countdownBadge = houseAdArtPath("CountdownBadge"),
                                 .closePill = houseAdArtPath("ClosePill"),
                                 .barTrack = houseAdArtPath("BarTrack"),
                                 .barFill = houseAdArtPath("BarFill"),
                                 .adBadge = houseAdArtPath("AdBadge"),
                                 .endBackdrop = houseAdArtPath("EndBackdrop"),
                                 .endRays = houseAdArtPath("EndRays"),
                                 .balls = {},
                                 .ballFaces = {},
                                 .ballTints = {}};
    // Ball pictures and faces are numbered from 1, hence the inclusive upper bounds.
    for (int n = 1; n <= art::kBallPictureCount; ++n) a.balls.push_back(art::ballSpritePath(n));
    for (int n = 1; n <= field::kBallFaceCount; ++n) a.ballFaces.push_back(field::ballFaceSpritePath(n));
    // The brighter half of the hit-point colours, so the balls stand out on every scenery.
    for (const std::size_t i : {9u, 6u, 3u, 0u, 7u, 4u, 8u, 1u})
        a.ballTints.push_back(quenvale::GameColor::GAME_COLOR[i]);
    return a;
}

}  // namespace

void registerHouseAds() {
    registerHouseAdArt();
    sdk::adnetwork::HouseAdInventory inventory;
    inventory.title = "QUENVALE";
    inventory.tagline = "Aim. Fire. Pop them all!";
    inventory.endCaption = "Free to play";
    inventory.callToAction = "PLAY NOW";
    inventory.font = art::kFontBold;
    inventory.art = art();
    // Slides keep the order of the table.
    for (const SlideDesign& s : kSlides)
        inventory.slides.push_back({.background = art::backgroundSpritePath(s.background),
                                    .cannon = cannon(s.cannon, s.bullet),
                                    .caption = s.caption});
    sdk::adnetwork::registerHouseAdInventory(std::move(inventory));
}

}  // namespace content::ads
