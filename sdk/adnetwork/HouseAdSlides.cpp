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
/// its slide fades in): it rolls in, sways under the balls while firing and rolls out.
float cannonOffset(double s) {
    constexpr double slide = HouseAdSlides::kSlideSeconds, fade = HouseAdSlides::kFadeSeconds;
    const double start = -fade;
    if (s < start + kEnterSeconds + fade)
        return kRollDistance * (1.0f - drawing::outQuad(static_cast<float>((s - start) / (kEnterSeconds + fade))));
    if (s > slide - fade) return -kRollDistance * drawing::inQuad(static_cast<float>((s - (slide - fade)) / fade));
    const double swaying = s - (start + kEnterSeconds + fade);
    const float envelope = engine::clamp01(static_cast<float>(swaying / 0.4)) *
                           engine::clamp01(static_cast<float>((slide - fade - s) / 0.4));
    return 110.0f * envelope * static_cast<float>(std::sin(kTwoPi * swaying / 2.4));
}

/// Seconds since the latest shot at `s`, or a negative value while the cannon holds fire.
double sinceLastShot(double s) {
    if (s < kFirstShot || s > HouseAdSlides::kSlideSeconds - HouseAdSlides::kFadeSeconds) return -1.0;
    return std::fmod(s - kFirstShot, kShotInterval);
}

/// The kick of a shot `p` seconds ago: 1 at its hardest, back to 0 by 0.12 s.
float kick(double p) {
    if (p < 0.0 || p >= 0.12) return 0.0f;
    return p < 0.03 ? static_cast<float>(p / 0.03) : 1.0f - drawing::outQuad(static_cast<float>((p - 0.03) / 0.09));
}

float flash(double p) { return p < 0.0 || p >= 0.08 ? 0.0f : 1.0f - static_cast<float>(p / 0.08); }

struct BallPath {
    float x, swing, speed, phase, radius, low, high, bounce;
};

/// Three balls a slide, each with a path of its own.
BallPath ballPath(std::size_t slide, int k) {
    static constexpr BallPath kPaths[3] = {
        {-150.0f, 90.0f, 0.9f, 0.0f, 78.0f, 700.0f, 470.0f, 1.10f},
        {160.0f, 70.0f, 1.2f, 2.0f, 62.0f, 660.0f, 420.0f, 0.95f},
        {10.0f, 170.0f, 0.7f, 4.0f, 48.0f, 620.0f, 380.0f, 0.80f},
    };
    BallPath p = kPaths[k];
    p.phase += static_cast<float>(slide) * 1.3f;
    if (slide % 2 == 1) p.x = -p.x;
    return p;
}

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

std::size_t HouseAdSlides::slideAt(double clock) const {
    if (slides_.empty()) return 0;
    const double shown = clock + kFadeSeconds;  // a slide counts as shown from its first fading frame
    return static_cast<std::size_t>(std::floor(std::max(0.0, shown) / kSlideSeconds)) % slides_.size();
}

const std::string& HouseAdSlides::caption(std::size_t slide) const { return slides_[slide % slides_.size()].caption; }

void HouseAdSlides::draw(engine::RenderContext& context, const HouseAdLayout& layout, double clock) {
    if (slides_.empty()) return;
    const double round = kSlideSeconds * static_cast<double>(slides_.size());
    const double t = std::fmod(std::max(0.0, clock), round);
    const std::size_t current = static_cast<std::size_t>(t / kSlideSeconds) % slides_.size();
    const std::size_t next = (current + 1) % slides_.size();
    const double s = t - static_cast<double>(current) * kSlideSeconds;
    // The very first slide is on screen from the start; later ones fade in over the one before.
    const bool fading = s > kSlideSeconds - kFadeSeconds && (slides_.size() > 1);
    const float fadeIn = fading ? static_cast<float>((s - (kSlideSeconds - kFadeSeconds)) / kFadeSeconds) : 0.0f;
    const double nextShown = s - kSlideSeconds;

    drawScenery(context, layout, slides_[current], 1.0f);
    if (fading) drawScenery(context, layout, slides_[next], fadeIn);
    drawBalls(context, layout, current, s, 1.0f - fadeIn);
    if (fading) drawBalls(context, layout, next, nextShown, fadeIn);
    drawShots(context, layout, slides_[current], s);
    drawCannon(context, layout, slides_[current], s);
    if (fading) drawCannon(context, layout, slides_[next], nextShown);
}

void HouseAdSlides::drawScenery(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide,
                                float alpha) const {
    if (!slide.background || alpha <= 0.0f) return;
    // Always drawn at the one size of the game area, so a renderer that scales pictures ahead
    // scales each background once, not every frame.
    drawing::cover(context, *slide.background, {0, 0}, {layout.width, layout.height}, Color::white().withAlpha(alpha));
}

void HouseAdSlides::drawBalls(engine::RenderContext& context, const HouseAdLayout& layout, std::size_t index,
                              double shownFor, float alpha) {
    if (balls_.empty() || alpha <= 0.0f) return;
    const float t = static_cast<float>(shownFor + kSlideSeconds * static_cast<double>(index));
    const int shots = std::max(0, static_cast<int>((shownFor - kFirstShot) / kShotInterval));
    for (int k = 0; k < 3; ++k) {
        const BallPath p = ballPath(index, k);
        const float x = p.x + p.swing * std::sin(p.speed * t + p.phase);
        const float bounce = std::fabs(std::sin(3.14159265f * t / p.bounce + p.phase));
        const float y = p.low + (p.high - p.low) * bounce;
        // Squashed a little as it turns at the bottom of its bounce.
        const float squash = 1.0f - 0.12f * std::max(0.0f, 1.0f - bounce * 6.0f);
        const Vec2 centre = layout.fromTopCentre(x, y);
        const engine::Sprite& ball = *balls_[(index + static_cast<std::size_t>(k)) % balls_.size()];
        const Vec2 units = ball.worldSize();
        const float across = 2.0f * p.radius * layout.unit;  // the disc is one unit across
        const Vec2 size{units.x * across / squash, units.y * across * squash};
        const Color tint = tints_[(index * 3 + static_cast<std::size_t>(k)) % tints_.size()];
        drawing::sprite(context, ball, {.pivot = centre, .size = size, .color = tint.withAlpha(alpha)});
        if (!faces_.empty())
            drawing::sprite(context, *faces_[(index + static_cast<std::size_t>(k)) % faces_.size()],
                            {.pivot = centre, .size = size, .color = Color::white().withAlpha(alpha)});
        // The hit points count down as the shots land.
        const int points = std::max(1, 24 - 6 * k + static_cast<int>(index) * 3 - shots / (k + 2));
        texts_.draw(context, std::to_string(points), p.radius * 0.62f,
                    centre + Vec2{0.0f, p.radius * 0.38f * layout.unit * squash}, layout, kNumberEdge, 1.0f, alpha);
    }
}

void HouseAdSlides::drawShots(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide,
                              double shownFor) const {
    if (!slide.bullet) return;
    const float muzzle = kGroundY - slide.muzzleHeight * kCannonUnit;
    const Vec2 units = slide.bullet->worldSize();
    const Vec2 size = Vec2{units.x / units.y, 1.0f} * (kShotSize * layout.unit);
    const double last = std::min(shownFor, kSlideSeconds - kFadeSeconds);
    for (double fired = kFirstShot; fired <= last; fired += kShotInterval) {
        const double age = shownFor - fired;
        if (age >= kShotLife) continue;
        const float y = muzzle - kShotSpeed * static_cast<float>(age);
        if (y < -kShotSize) continue;
        drawing::sprite(context, *slide.bullet,
                        {.pivot = layout.fromTopCentre(cannonOffset(fired), y), .size = size});
    }
}

void HouseAdSlides::drawCannon(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide,
                               double shownFor) const {
    const float offset = cannonOffset(shownFor);
    const double sinceShot = sinceLastShot(shownFor);
    const float k = kick(sinceShot);
    const float breath = 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * shownFor / 1.2));
    const Vec2 bodyScale{1.0f + 0.06f * k - 0.015f * breath, 1.0f - 0.08f * k + 0.025f * breath};
    const Vec2 ground = layout.fromTopCentre(offset, kGroundY);
    const float px = kCannonUnit * layout.unit;  // game pixels per cannon unit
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
            scale = Vec2{1.0f, 1.0f} * (0.8f + 0.35f * flash(sinceShot));
            color = color.withAlpha(flash(sinceShot));
            break;
        case Motion::Wheel: {
            const float radius = 0.5f * (p.size.y > 0.0f ? p.size.y : part.sprite->worldSize().y) * kCannonUnit;
            degrees = offset / std::max(1.0f, radius) * engine::kRadToDeg;
            break;
        }
        }
        const Vec2 units = p.size.x > 0.0f ? p.size : part.sprite->worldSize();
        drawing::sprite(context, *part.sprite,
                        {.pivot = ground + Vec2{at.x, -at.y} * px,
                         .size = Vec2::scale(units, scale) * px,
                         .degrees = degrees,
                         .mirrored = p.mirrored,
                         .color = color});
    }
}

}  // namespace sdk::adnetwork
