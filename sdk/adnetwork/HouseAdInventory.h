#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sdk::adnetwork {

/// One picture of a showcased cannon, placed as the game's skeleton places it.
struct HouseAdCannonPart {
    /// How the part moves while the cannon idles and fires.
    enum class Motion {
        Ground,  // stays on the ground (the shadow)
        Body,    // breathes and squashes with each shot (chassis, turret, arms, tread)
        Barrel,  // kicks back along its length with each shot
        Flash,   // shows for a moment at the muzzle with each shot
        Wheel,   // turns as the cannon rolls
    };
    std::string sprite;     // resource path of an engine::Sprite
    engine::Vec2 position;  // of the sprite's pivot, in cannon units from the bottom centre, y up
    engine::Vec2 size;      // in cannon units; zero: the sprite's own size
    bool mirrored = false;  // drawn flipped left to right
    Motion motion = Motion::Body;
};

/// A cannon as the house ad shows it: its parts in drawing order, back to front.
struct HouseAdCannon {
    std::vector<HouseAdCannonPart> parts;
    float muzzleHeight = 1.0f;  // cannon units above the bottom centre, where shots leave
    std::string bullet;         // sprite path of its shot
};

/// One scene of the showcase: a cannon firing in front of a background, with a caption.
struct HouseAdSlide {
    std::string background;  // sprite path; drawn to cover the whole game area
    HouseAdCannon cannon;
    std::string caption;
};

/// The painted pieces of the ad's frame; any left empty (or missing) is drawn plain.
struct HouseAdArt {
    std::string logo;           // banner behind the title
    std::string captionRibbon;  // behind each caption
    std::string callToAction;   // the button under the showcase
    std::string closeButton;    // an X in a circle
    std::string countdownBadge; // behind the seconds left
    std::string closePill;      // behind an interstitial's "Close in N"
    std::string barTrack;       // the progress bar's groove
    std::string barFill;        // its filled part (stretched along the bar)
    std::string adBadge;        // the small "AD" mark in the top-left corner
    std::string endBackdrop;    // fills the game area behind a video's end card (opaque)
    std::string endRays;        // a sunburst glowing behind the title on the end card
    /// White balls the cannons shoot at, tinted from ballTints, with faces drawn over them
    /// untinted; a ball's disc is one sprite unit across.
    std::vector<std::string> balls;
    std::vector<std::string> ballFaces;
    std::vector<engine::Color> ballTints;
};

/// What the house ads show: pictures by resource path and texts, registered by the game's
/// content at start-up (the network knows nothing of the game).
struct HouseAdInventory {
    std::string title = "QUENVALE";
    std::string tagline;     // under the title on the end card
    std::string endCaption;  // the end card's caption once a video has played
    std::string callToAction = "PLAY NOW";
    std::string font;  // resource path of an engine::Font; empty: the system's bold sans
    std::vector<HouseAdSlide> slides;
    HouseAdArt art;
};

/// Replaces the inventory every house ad is made from from now on.
void registerHouseAdInventory(HouseAdInventory inventory);
/// The inventory registered last (the defaults, with no slides, until content registers one).
HouseAdInventory houseAdInventory();

}  // namespace sdk::adnetwork
