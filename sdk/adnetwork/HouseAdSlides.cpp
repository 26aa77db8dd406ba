#include "sdk/adnetwork/HouseAdSlides.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "sdk/adnetwork/HouseAdDrawing.h"
#include "sdk/adnetwork/HouseAdTexts.h"

namespace sdk::adnetwork {
namespace {

using engine::Color;
using engine::Vec2;
using Motion = HouseAdCannonPart::Motion;

constexpr double kTwoPi = 6.283185307179586;

// The stage, in reference pixels.
constexpr float kGroundY = 1010.0f;             // where the wheels touch
constexpr float kCannonUnit = 300.0f;           // one cannon unit
constexpr float kRollDistance = 640.0f;         // from the centre to off stage
constexpr double kEnterSeconds = 0.5;           // rolling in, from the first fading frame
constexpr double kFirstShot = 0.4;
constexpr double kShotInterval = 0.2;
constexpr double kShotLife = 0.75;
constexpr float kShotSpeed = 1300.0f;           // reference pixels a second
constexpr float kShotSize = 120.0f;             // a shot's height

const Color kNumberEdge = Color::rgb8(27, 35, 80);

std::shared_ptr<engine::Sprite> load(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources<engine::Sprite>::load(path);
}

/// How far the cannon stands from the stage's centre `s` seconds into its slide (negative while
/// its slide fades in): it rolls in, sways under the balls while firing and, if its slide
/// `leaves`, rolls out as the next one fades in.
float cannonOffset(double s, bool leaves) {
    constexpr double slide = HouseAdSlides::kSlideSeconds, fade = HouseAdSlides::kFadeSeconds;
    const double start = -fade;
    if (s < start + kEnterSeconds + fade)
        return kRollDistance * (1.0f - drawing::outQuad(static_cast<float>((s - start) / (kEnterSeconds + fade))));
    if (leaves && s > slide - fade)
        return -kRollDistance * drawing::inQuad(static_cast<float>((s - (slide - fade)) / fade));
    const double swaying = s - (start + kEnterSeconds + fade);
    float envelope = engine::clamp01(static_cast<float>(swaying / 0.4));
    if (leaves) envelope *= engine::clamp01(static_cast<float>((slide - fade - s) / 0.4));
    return 110.0f * envelope * static_cast<float>(std::sin(kTwoPi * swaying / 2.4));
}

/// The last moment the cannon of a slide fires.
double lastShotTime(double s, bool leaves) {
    return leaves ? std::min(s, HouseAdSlides::kSlideSeconds - HouseAdSlides::kFadeSeconds) : s;
}

/// Seconds since the latest shot at `s`, or a negative value while the cannon holds fire.
double sinceLastShot(double s, bool leaves) {
    if (s < kFirstShot || s > lastShotTime(s, leaves)) return -1.0;
    return std::fmod(s - kFirstShot, kShotInterval);
}

/// The kick of a shot `p` seconds ago: 1 at its hardest, back to 0 by 0.12 s.
float kick(double p) {
    if (p < 0.0 || p >= 0.12) return 0.0f;
    return p < 0.03 ? static_cast<float>(p / 0.03) : 1.0f - drawing::outQuad(static_cast<float>((p - 0.03) / 0.09));
}

float flash(double p) { return p < 0.0 || p >= 0.08 ? 0.0f : 1.0f - static_cast<float>(p / 0.08); }

/// A ball bouncing across the sky above the cannons, its hit points counting down with the
/// shots until it gives way to a fresh ball of another colour.
struct BallPath {
    float x, swing, speed, phase;  // sideways: x + swing * sin(speed * t + phase)
    float radius;
    float low, high, bounce;       // up and down: between the two heights, a bounce every `bounce` s
    int points;                    // hit points of a fresh ball
    float hitSeconds;              // between two hits
};

constexpr BallPath kBallPaths[3] = {
    {-150.0f, 90.0f, 0.9f, 0.0f, 78.0f, 700.0f, 470.0f, 1.10f, 24, 0.35f},
    {160.0f, 70.0f, 1.2f, 2.0f, 62.0f, 660.0f, 420.0f, 0.95f, 15, 0.45f},
    {10.0f, 170.0f, 0.7f, 4.0f, 48.0f, 620.0f, 400.0f, 0.80f, 9, 0.6f},
};

}  // namespace

HouseAdSlides::HouseAdSlides(const HouseAdInventory& inventory, HouseAdTexts& texts) : texts_(texts) {
    for (const HouseAdSlide& s : inventory.slides) {
        Slide slide{.background = load(s.background),
                    .cannon = {},
                    .muzzleHeight = s.cannon.muzzleHeight,
                    .bullet = load(s.cannon.bullet),
                    .caption = s.caption};
        for (const HouseAdCannonPart& part : s.cannon.parts)
            if (auto sprite = load(part.sprite)) slide.cannon.push_back({std::move(sprite), part});
        slides_.push_back(std::move(slide));
    }
    for (const std::string& path : inventory.art.balls)
        if (auto sprite = load(path)) balls_.push_back(std::move(sprite));
    for (const std::string& path : inventory.art.ballFaces)
        if (auto sprite = load(path)) faces_.push_back(std::move(sprite));
    tints_ = inventory.art.ballTints;
    if (tints_.empty()) tints_.push_back(Color::white());
}

HouseAdSlides::~HouseAdSlides() = default;

const std::string& HouseAdSlides::caption(std::size_t slide) const { return slides_[slide % slides_.size()].caption; }

HouseAdSlides::Place HouseAdSlides::placeAt(double clock, bool loops) const {
    const std::size_t n = slides_.size();
    const double round = kSlideSeconds * static_cast<double>(n);
    const double t = loops ? std::fmod(std::max(0.0, clock), round) : std::max(0.0, clock);
    const std::size_t current = std::min(static_cast<std::size_t>(t / kSlideSeconds), n - 1);
    // A video's last slide stays to its end; the slides of an ad that loops go round.
    const bool leaves = current + 1 < n || (loops && n > 1);
    return {current, t - static_cast<double>(current) * kSlideSeconds, leaves};
}

std::size_t HouseAdSlides::slideAt(double clock, bool loops) const {
    if (slides_.empty()) return 0;
    const Place place = placeAt(clock, loops);
    const bool nextShows = place.leaves && place.shownFor > kSlideSeconds - kFadeSeconds;
    return nextShows ? (place.slide + 1) % slides_.size() : place.slide;
}

double HouseAdSlides::slideShownFor(double clock, bool loops) const {
    if (slides_.empty()) return clock;
    const Place place = placeAt(clock, loops);
    const bool nextShows = place.leaves && place.shownFor > kSlideSeconds - kFadeSeconds;
    return nextShows ? place.shownFor - (kSlideSeconds - kFadeSeconds)
                     : place.shownFor + (clock < kSlideSeconds ? 0.0 : kFadeSeconds);
}

void HouseAdSlides::draw(engine::RenderContext& context, const HouseAdLayout& layout, double clock, bool loops) {
    if (slides_.empty()) return;
    const Place place = placeAt(clock, loops);
    const Slide& current = slides_[place.slide];
    const Slide& next = slides_[(place.slide + 1) % slides_.size()];
    const double s = place.shownFor;
    const bool fading = place.leaves && s > kSlideSeconds - kFadeSeconds;
    const double nextShown = s - kSlideSeconds;

    drawScenery(context, layout, current, 1.0f);
    if (fading)
        drawScenery(context, layout, next, static_cast<float>((s - (kSlideSeconds - kFadeSeconds)) / kFadeSeconds));
    drawBalls(context, layout, clock);
    drawShots(context, layout, current, s, place.leaves);
    drawCannon(context, layout, current, s, place.leaves);
    if (fading) drawCannon(context, layout, next, nextShown, true);
}

void HouseAdSlides::drawScenery(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide,
                                float alpha) const {
    if (!slide.background || alpha <= 0.0f) return;
    // Always drawn at the one size of the game area, so a renderer that scales pictures ahead
    // scales each background once, not every frame.
    drawing::cover(context, *slide.background, {0, 0}, {layout.width, layout.height}, Color::white().withAlpha(alpha));
}

void HouseAdSlides::drawBalls(engine::RenderContext& context, const HouseAdLayout& layout, double clock) {
    if (balls_.empty()) return;
    const float t = static_cast<float>(clock);
    for (std::size_t k = 0; k < std::size(kBallPaths); ++k) {
        const BallPath& p = kBallPaths[k];
        const double life = p.hitSeconds * static_cast<double>(p.points);
        const auto generation = static_cast<std::size_t>(clock / life);
        const int points = p.points - static_cast<int>(std::fmod(clock, life) / p.hitSeconds);
        const float x = p.x + p.swing * std::sin(p.speed * t + p.phase);
        const float bounce = std::fabs(std::sin(3.14159265f * t / p.bounce + p.phase));
        const float y = p.low + (p.high - p.low) * bounce;
        // Squashed a little as it turns at the bottom of its bounce.
        const float squash = 1.0f - 0.12f * std::max(0.0f, 1.0f - bounce * 6.0f);
        const Vec2 centre = layout.fromTopCentre(x, y);
        const std::size_t look = k + generation * std::size(kBallPaths);
        const engine::Sprite& ball = *balls_[look % balls_.size()];
        const Vec2 units = ball.worldSize();
        const float across = 2.0f * p.radius * layout.unit;  // the disc is one unit across
        const Vec2 size{units.x * across / squash, units.y * across * squash};
        drawing::sprite(context, ball, {.pivot = centre, .size = size, .color = tints_[look % tints_.size()]});
        if (!faces_.empty()) drawing::sprite(context, *faces_[look % faces_.size()], {.pivot = centre, .size = size});
        texts_.draw(context, std::to_string(points), p.radius * 0.62f,
                    centre + Vec2{0.0f, p.radius * 0.38f * layout.unit * squash}, layout, kNumberEdge);
    }
}

void HouseAdSlides::drawShots(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide,
                              double shownFor, bool leaves) const {
    if (!slide.bullet) return;
    const float muzzle = kGroundY - slide.muzzleHeight * kCannonUnit;
    const Vec2 units = slide.bullet->worldSize();
    const Vec2 size = Vec2{units.x / units.y, 1.0f} * (kShotSize * layout.unit);
    const double last = lastShotTime(shownFor, leaves);
    // Only the shots still in flight: a slide held for long walks no longer a list.
    const double oldest = std::max(0.0, std::ceil((shownFor - kShotLife - kFirstShot) / kShotInterval));
    for (double fired = kFirstShot + oldest * kShotInterval; fired <= last; fired += kShotInterval) {
        const double age = shownFor - fired;
        if (age >= kShotLife || age < 0.0) continue;
        const float y = muzzle - kShotSpeed * static_cast<float>(age);
        if (y < -kShotSize) continue;
        drawing::sprite(context, *slide.bullet,
                        {.pivot = layout.fromTopCentre(cannonOffset(fired, leaves), y), .size = size});
    }
}

void HouseAdSlides::drawCannon(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide,
                               double shownFor, bool leaves) const {
    const float offset = cannonOffset(shownFor, leaves);
    drawCannonPose(context, slide,
                   {.ground = layout.fromTopCentre(offset, kGroundY),
                    .unitPixels = kCannonUnit * layout.unit,
                    .rolled = offset * layout.unit,
                    .sinceShot = sinceLastShot(shownFor, leaves),
                    .breathClock = shownFor});
}

void HouseAdSlides::drawLineup(engine::RenderContext& context, const HouseAdLayout& layout, double since) const {
    // Up to three cannons side by side, the middle one nearest; each pops up in turn.
    struct Spot {
        std::size_t slide;
        float x, scale;
        double delay;
    };
    static constexpr Spot kSpots[3] = {{1, -228.0f, 0.42f, 0.15}, {2, 228.0f, 0.42f, 0.3}, {0, 0.0f, 0.56f, 0.0}};
    for (const Spot& spot : kSpots) {
        if (spot.slide >= slides_.size()) continue;
        const float pop = drawing::outBack(static_cast<float>((since - spot.delay) / 0.35));
        if (pop <= 0.0f) continue;
        drawCannonPose(context, slides_[spot.slide],
                       {.ground = layout.fromTopCentre(spot.x, 1000.0f),
                        .unitPixels = kCannonUnit * spot.scale * pop * layout.unit,
                        .rolled = 0.0f,
                        .sinceShot = -1.0,
                        .breathClock = since + spot.delay * 3.0});
    }
}

void HouseAdSlides::drawCannonPose(engine::RenderContext& context, const Slide& slide, const CannonPose& pose) const {
    const float k = kick(pose.sinceShot);
    const float breath = 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * pose.breathClock / 1.2));
    const Vec2 bodyScale{1.0f + 0.06f * k - 0.015f * breath, 1.0f - 0.08f * k + 0.025f * breath};
    const float px = pose.unitPixels;
    for (const Part& part : slide.cannon) {
        const HouseAdCannonPart& p = part.placement;
        Vec2 at = p.position;
        Vec2 scale{1.0f, 1.0f};
        float degrees = 0.0f;
        Color color = Color::white();
        switch (p.motion) {
        case Motion::Ground: break;
        case Motion::Body: at = Vec2::scale(at, bodyScale), scale = bodyScale; break;
        case Motion::Barrel: at = Vec2::scale(at, bodyScale) - Vec2{0.0f, 0.075f * k}; break;
        case Motion::Flash:
            at = Vec2::scale(at, bodyScale);
            scale = Vec2{1.0f, 1.0f} * (0.8f + 0.35f * flash(pose.sinceShot));
            color = color.withAlpha(flash(pose.sinceShot));
            break;
        case Motion::Wheel: {
            const float radius = 0.5f * (p.size.y > 0.0f ? p.size.y : part.sprite->worldSize().y) * px;
            degrees = pose.rolled / std::max(1.0f, radius) * engine::kRadToDeg;
            break;
        }
        }
        const Vec2 units = p.size.x > 0.0f ? p.size : part.sprite->worldSize();
        drawing::sprite(context, *part.sprite,
                        {.pivot = pose.ground + Vec2{at.x, -at.y} * px,
                         .size = Vec2::scale(units, scale) * px,
                         .degrees = degrees,
                         .mirrored = p.mirrored,
                         .color = color});
    }
}

}  // namespace sdk::adnetwork
