/*
 * Paints the balls, coins and bullets from vector shapes and ties them, along with the
 * backgrounds, to their resource paths. registerPlayArt() gives registerSprite() a path, a size, a
 * scale and a drawing callback; it builds the paths with the same checked functions that callers
 * use, so the two can't drift apart. A callback paints back to front, shadow or glow first, then
 * the body, its shading and the highlights, so the order of its calls matters. Shapes are laid out
 * in fractions of the disc's radius or the bolt's half sizes, with y growing downwards; strokes
 * and blurs are in pixels.
 */
#include "content/art/PlayArt.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"
#include "game/app/DATA_RESOURCES.h"

namespace content::art {

using namespace kit::paint;

namespace {

// --- balls -----------------------------------------------------------------------------------
// The game tints the ball sprite with its hit-point colour, which multiplies every pixel, so the
// body is drawn in near-white greys and the shading darkens any tint alike. The face is not part
// of the picture: the ball template draws it untinted on top, so the eyes stay white.

constexpr float kDiscRadius = kDiscPixelsPerUnit * 0.5f;
// The centre is at 304 / 2 = 152 px and the radius is 128 px, which leaves 24 px on each side for
// the soft shadow. A larger disc or blur has to fit in that margin or kDiscSpriteSize must grow.
constexpr Vec2 kDiscCenter{kDiscSpriteSize * 0.5f, kDiscSpriteSize * 0.5f};
const Color kFaceInk = hex("#2a2238");

/// A point on the ball in units of its radius from the centre.
Vec2 onBall(float x, float y) { return kDiscCenter + Vec2{x, y} * kDiscRadius; }
// Turns a length given as a share of the radius into pixels: 0.13 becomes 16.64. onBall() does the
// same for positions, so a picture keeps its proportions if the disc's scale changes.
float ofRadius(float k) { return k * kDiscRadius; }

/// A light pattern that tells the four pictures apart; near-white so the tint covers it alike.
void ballPattern(Picture& canvas, const Mask& body, int number) {
    // Picture 1 has no case of its own and falls to the default: it is the plain ball.
    switch (number) {
        case 2: {  // a band across the ball
            // The band runs to 1.2 radii on both sides, past the rim, so its ends are never seen;
            // intersecting it with the body cuts it to the ball's outline.
            const std::array<Vec2, 4> band{onBall(-1.2f, 0.05f), onBall(1.2f, -0.45f), onBall(1.2f, -0.15f),
                                           onBall(-1.2f, 0.35f)};
            canvas.fill(body.intersected(canvas.mask(Shape::polygon(band))), Color::white(), 0.45f);
            break;
        }
        case 3:  // soft spots near the rim
            for (const Vec2 at : {onBall(-0.62f, 0.45f), onBall(0.7f, 0.3f), onBall(0.05f, 0.78f),
                                  onBall(0.55f, -0.62f), onBall(-0.78f, -0.15f)})
                canvas.fill(body.intersected(canvas.mask(Shape::circle(at, ofRadius(0.13f)))), hex("#c4c4d2"), 0.6f);
            break;
        case 4:  // a ring inside the rim
            // The ring ends at 0.84 of the radius, inside the disc, so unlike the band it needs no
            // clipping.
            canvas.fill(Shape::ring(kDiscCenter, ofRadius(0.74f), ofRadius(0.84f)), Color::white(), 0.5f);
            break;
        default:
            break;
    }
}

/// The shared glossy body; the halo around it is centred because the ball spins.
void ballBody(Picture& canvas, int number) {
    const Shape disc = Shape::circle(kDiscCenter, kDiscRadius);
    const Mask mask = canvas.mask(disc, 24);
    // The shadow goes down first because the opaque body then covers its middle and leaves only
    // the halo showing outside the rim.
    canvas.dropShadow(mask, {.offset = {0.0f, 0.0f}, .blur = 5.0f, .color = kFaceInk.withAlpha(0.35f)});
    canvas.fill(
        mask,
        radial(onBall(-0.3f, -0.38f), ofRadius(1.55f),
               {{0.0f, Color::white()}, {0.3f, hex("#f0f0f5")}, {0.72f, hex("#d2d2de")}, {1.0f, hex("#a9a9bd")}}));
    // The pattern goes on after the base colour but before the inner shadows, rim and gloss, so
    // those shade it along with the ball instead of being painted over by it.
    ballPattern(canvas, mask, number);
    canvas.innerShadow(mask, {.offset = {-7.0f, -11.0f}, .blur = 9.0f, .color = hex("#77778f").withAlpha(0.45f)});
    canvas.innerShadow(mask, {.offset = {0.0f, -5.0f}, .blur = 3.0f, .color = Color::white().withAlpha(0.55f)});
    // Aligned inside, the 6 px rim doesn't widen the ball: its edge stays at 128 px, the 0.5 units
    // that the picture is meant to measure.
    canvas.stroke(disc, 6.0f, hex("#8a8aa2"), Align::Inside);
    canvas.gloss(mask, {.region = {0.14f, 0.06f, 0.66f, 0.38f},
                        .tilt = -32.0f,
                        .crescent = 0.0f,
                        .blur = 2.0f,
                        .color = Color::white(),
                        .fade = 0.85f});
    // The small highlight sits at the upper left, on the same side as the centre of the body's
    // gradient, and is turned about its own centre so that it stays in place.
    const Vec2 spark = onBall(-0.5f, -0.56f);
    canvas.fill(Shape::ellipse(spark, {13.0f, 8.0f}).rotated(-38.0f, spark), Color::white());
}

// --- coins -----------------------------------------------------------------------------------
// The coin picture is picked at random for each drop, so the four are the same gold coin with
// different emblems rather than spin frames (a coin lying still edge-on would look broken).

enum class Emblem { Star, Heart, Crown, Gem };

// Builds the outline only; drawCoin() adds colour and shadow. The points stay within about 0.55 of
// the disc's radius, which keeps an emblem clear of the raised rim that starts at 0.74. A new
// emblem should keep to the same limit.
Shape emblemShape(Emblem kind) {
    const Vec2 c = kDiscCenter;
    const float r = kDiscRadius;
    switch (kind) {
        case Emblem::Star:
            return Shape::star(c + Vec2{0.0f, r * 0.03f}, r * 0.46f, r * 0.22f, 5, 0.0f, r * 0.05f);
        case Emblem::Heart: {
            auto at = [&](float x, float y) { return c + Vec2{x, y} * r; };
            Path heart;
            // The outline starts at the bottom tip, climbs the left side to the notch at (0,
            // -0.24) and comes down the right. The right half repeats the left one's control
            // points with x negated, in reverse order, so a change to one side has to be made on
            // both.
            heart.moveTo(at(0.0f, 0.4f))
                .cubicTo(at(-0.2f, 0.26f), at(-0.46f, 0.06f), at(-0.46f, -0.14f))
                .cubicTo(at(-0.46f, -0.32f), at(-0.3f, -0.4f), at(-0.2f, -0.4f))
                .cubicTo(at(-0.1f, -0.4f), at(-0.03f, -0.34f), at(0.0f, -0.24f))
                .cubicTo(at(0.03f, -0.34f), at(0.1f, -0.4f), at(0.2f, -0.4f))
                .cubicTo(at(0.3f, -0.4f), at(0.46f, -0.32f), at(0.46f, -0.14f))
                .cubicTo(at(0.46f, 0.06f), at(0.2f, 0.26f), at(0.0f, 0.4f))
                .close();
            return Shape::path(heart);
        }
        case Emblem::Crown: {
            // The points run from the lower left corner over three peaks to the lower right; the
            // middle peak is the tallest, at -0.4 against -0.3.
            const std::array<Vec2, 7> crown{c + Vec2{-0.42f, 0.3f} * r,  c + Vec2{-0.46f, -0.3f} * r,
                                            c + Vec2{-0.2f, -0.04f} * r, c + Vec2{0.0f, -0.4f} * r,
                                            c + Vec2{0.2f, -0.04f} * r,  c + Vec2{0.46f, -0.3f} * r,
                                            c + Vec2{0.42f, 0.3f} * r};
            return Shape::roundedPolygon(crown, r * 0.05f);
        }
        case Emblem::Gem: {
            const std::array<Vec2, 5> gem{c + Vec2{-0.42f, -0.14f} * r, c + Vec2{-0.22f, -0.36f} * r,
                                          c + Vec2{0.22f, -0.36f} * r, c + Vec2{0.42f, -0.14f} * r,
                                          c + Vec2{0.0f, 0.42f} * r};
            return Shape::roundedPolygon(gem, r * 0.05f);
        }
    }
    // Each enumerator returns above, so this is reached only by a value cast from outside the
    // enum. It also keeps the function from running off its end without a result.
    throw std::logic_error("unknown coin emblem");
}

void drawCoin(Picture& canvas, Emblem kind) {
    const Color deep = hex("#b35f00"), gold = hex("#ffc21f");
    const Shape disc = Shape::circle(kDiscCenter, kDiscRadius);
    const Mask mask = canvas.mask(disc, 24);
    canvas.dropShadow(mask, {.offset = {0.0f, 0.0f}, .blur = 5.0f, .color = hex("#5a2e00").withAlpha(0.4f)});
    // The outer disc is painted whole; the inner face laid over it later leaves a visible rim from
    // 0.74 of the radius outwards.
    canvas.fill(mask, radial(onBall(-0.3f, -0.4f), ofRadius(1.6f),
                             {{0.0f, hex("#fff0a0")}, {0.45f, gold}, {1.0f, hex("#e8850c")}}));
    canvas.stroke(disc, 7.0f, deep, Align::Inside);

    const Shape inner = Shape::circle(kDiscCenter, ofRadius(0.74f));
    const Mask innerMask = canvas.mask(inner);
    canvas.fill(innerMask,
                radial(onBall(-0.2f, -0.3f), ofRadius(1.1f), {{0.0f, hex("#ffe27a")}, {1.0f, hex("#ffad14")}}));
    canvas.innerShadow(innerMask, {.offset = {4.0f, 7.0f}, .blur = 4.0f, .color = deep.withAlpha(0.6f)});
    // This stroke lies outside the inner face, over the rim, so it neither narrows the face nor
    // covers the inner shadow just painted along its edge.
    canvas.stroke(inner, 4.0f, hex("#d98200"), Align::Outside);

    const Shape emblem = emblemShape(kind);
    const Mask emblemMask = canvas.mask(emblem);
    canvas.dropShadow(emblemMask, {.offset = {0.0f, 5.0f}, .blur = 2.0f, .color = deep.withAlpha(0.55f)});
    // The gradient spans the emblem's own bounds rather than the coin's, so each emblem runs
    // through the full range from pale to gold whatever its height.
    canvas.fill(emblemMask, vertical(emblem.bounds(), hex("#fff6c4"), hex("#ffcc33")));
    canvas.innerShadow(emblemMask, {.offset = {-3.0f, -5.0f}, .blur = 3.0f, .color = hex("#e08a00").withAlpha(0.7f)});

    // The gloss takes the whole coin's mask, not the inner face's, and comes after the emblem, so
    // a single shine crosses rim, face and emblem.
    canvas.gloss(mask, {.region = {0.12f, 0.05f, 0.7f, 0.42f},
                        .tilt = -30.0f,
                        .crescent = 0.45f,
                        .blur = 3.0f,
                        .color = Color::white().withAlpha(0.7f),
                        .fade = 0.9f});
    const Vec2 glint = onBall(0.5f, -0.52f);
    canvas.fill(Shape::star(glint, ofRadius(0.16f), ofRadius(0.04f), 4, 0.0f, 1.0f), Color::white());
}

// --- bullets ---------------------------------------------------------------------------------
// Bullets for light backgrounds carry a dark rim and a faint glow; those for night scenes glow
// brightly around a white core.

enum class Bolt { Capsule, Arrow, Flame, Chain };

// How one bullet is painted: the body colour fills each piece under the rim stroke, the core is
// the lighter heart, and the glow colour serves both halo and trail. glowStrength acts on the halo
// alone; the trail's opacity is fixed in drawTrail().
struct BulletLook {
    Bolt shape;
    Color body, core, glow, rim;
    float glowStrength;
};

constexpr Vec2 kBulletCenter{kBulletSpriteWidth * 0.5f, kBulletSpriteHeight * 0.5f};
constexpr float kBoltHalfWidth = 0.095f * kBulletPixelsPerUnit;
constexpr float kBoltHalfLength = 0.25f * kBulletPixelsPerUnit;
constexpr float kTrailLength = 0.11f * kBulletPixelsPerUnit;

// A row's position is the bullet's index and so the number in its path: reordering rows changes
// which bullet gets which look. Rows 3, 4, 6, 8 and 10 glow at the full 1.0, the others at 0.5 or
// 0.7.
const std::array<BulletLook, kBulletSpriteCount> kBulletLooks{{
    {Bolt::Capsule, hex("#2f6bff"), hex("#c4e2ff"), hex("#5b93ff"), hex("#173c9e"), 0.5f},
    {Bolt::Capsule, hex("#ffa21f"), hex("#fff4b0"), hex("#ffb347"), hex("#c25600"), 0.7f},
    {Bolt::Capsule, hex("#ff4fa3"), hex("#ffd6ea"), hex("#ff6fb5"), hex("#b31c66"), 0.7f},
    {Bolt::Capsule, hex("#38e0ff"), hex("#ffffff"), hex("#3fd8ff"), hex("#0f94bd"), 1.0f},
    {Bolt::Capsule, hex("#8cff3a"), hex("#ffffff"), hex("#9cff5a"), hex("#3fa80f"), 1.0f},
    {Bolt::Arrow, hex("#8a3cff"), hex("#e4d0ff"), hex("#a066ff"), hex("#4a1aa0"), 0.5f},
    {Bolt::Arrow, hex("#c79bff"), hex("#ffffff"), hex("#b98cff"), hex("#7b45e0"), 1.0f},
    {Bolt::Flame, hex("#ff4a1f"), hex("#ffd24a"), hex("#ff6a2a"), hex("#a82000"), 0.5f},
    {Bolt::Flame, hex("#ffb020"), hex("#fffbe0"), hex("#ffcc4a"), hex("#d86a00"), 1.0f},
    {Bolt::Chain, hex("#00b894"), hex("#bafff1"), hex("#2fd0a8"), hex("#006b57"), 0.5f},
    {Bolt::Chain, hex("#4fffe0"), hex("#ffffff"), hex("#5affe6"), hex("#1fb8a0"), 1.0f},
}};

// Returns the bolt's parts front to back, with the front towards negative y. Only the chain has
// more than one part; drawBullet() treats all shapes alike by looping over the list.
std::vector<Shape> boltPieces(Bolt shape) {
    const Vec2 c = kBulletCenter;
    const float w = kBoltHalfWidth, h = kBoltHalfLength;
    switch (shape) {
        case Bolt::Capsule:
            // The end centres are pulled in by the radius w, so the rounded caps end exactly at -h
            // and h: 64 - 24.32 = 39.68 px from the centre, plus 24.32 again.
            return {Shape::capsule(c + Vec2{0.0f, -h + w}, c + Vec2{0.0f, h - w}, w)};
        case Bolt::Arrow: {
            const std::array<Vec2, 6> gem{
                c + Vec2{0.0f, -h}, c + Vec2{w, -h * 0.45f},        c + Vec2{w * 0.8f, h * 0.75f},
                c + Vec2{0.0f, h},  c + Vec2{-w * 0.8f, h * 0.75f}, c + Vec2{-w, -h * 0.45f}};
            return {Shape::roundedPolygon(gem, w * 0.3f)};
        }
        case Bolt::Flame: {
            const Vec2 head = c + Vec2{0.0f, -h + w};
            Path flame;
            // The half circle over the head ends on its right side; the two curves then run down
            // to the tail at (0, h) and back up to the head's left side, where the arc began, so
            // the outline closes without a step.
            flame.arc(head, w, 180.0f, 360.0f)
                .quadTo(c + Vec2{w, h * 0.25f}, c + Vec2{0.0f, h})
                .quadTo(c + Vec2{-w, h * 0.25f}, head + Vec2{-w, 0.0f})
                .close();
            return {Shape::path(flame)};
        }
        case Bolt::Chain: {
            std::vector<Shape> links;
            for (int i = -1; i <= 1; ++i) {
                // Links are 0.66h = 42.24 px apart and 0.72h = 46.08 px long before rounding, so
                // neighbours overlap by nearly 4 px and the chain has no gaps.
                const Vec2 at = c + Vec2{0.0f, static_cast<float>(i) * h * 0.66f};
                // i + 1 runs over 0, 1, 2, giving widths of 1, 0.88 and 0.76; the lengths stay the
                // same.
                const float s = 1.0f - 0.12f * static_cast<float>(i + 1);  // the leading link is the largest
                const std::array<Vec2, 4> diamond{at + Vec2{0.0f, -h * 0.36f}, at + Vec2{w * s, 0.0f},
                                                  at + Vec2{0.0f, h * 0.36f}, at + Vec2{-w * s, 0.0f}};
                links.push_back(Shape::roundedPolygon(diamond, w * 0.3f));
            }
            return links;
        }
    }
    throw std::logic_error("unknown bolt shape");
}

/// A tapering streak of the glow colour behind the bolt: motion that reads at a glance.
void drawTrail(Picture& canvas, const BulletLook& look) {
    const Vec2 c = kBulletCenter;
    // The streak starts inside the bolt, at 55% of its rear half, so the body painted afterwards
    // hides the flat top edge.
    const float top = c.y + kBoltHalfLength * 0.55f, bottom = c.y + kBoltHalfLength + kTrailLength;
    const float w = kBoltHalfWidth * 0.8f;
    Path trail;
    trail.moveTo({c.x - w, top}).lineTo({c.x + w, top}).quadTo({c.x + w * 0.4f, bottom - kTrailLength * 0.3f}, {c.x, bottom})
        .quadTo({c.x - w * 0.4f, bottom - kTrailLength * 0.3f}, {c.x - w, top}).close();
    canvas.fill(Shape::path(trail), vertical(Box{c.x - w, top, c.x + w, bottom}, look.glow.withAlpha(0.85f),
                                             look.glow.withAlpha(0.0f)));
}

void drawBullet(Picture& canvas, const BulletLook& look) {
    const std::vector<Shape> pieces = boltPieces(look.shape);
    Mask all;
    // Joining the pieces first gives the chain one halo around its whole outline; a glow for each
    // link would pile up where they overlap. The first mask replaces the empty starting one
    // instead of being united with it.
    for (const Shape& piece : pieces) all = all.empty() ? canvas.mask(piece) : all.united(canvas.mask(piece));
    drawTrail(canvas, look);
    canvas.outerGlow(all, {.blur = 8.0f, .color = look.glow.withAlpha(0.9f), .strength = look.glowStrength});
    for (const Shape& piece : pieces) {
        const Box box = piece.bounds();
        canvas.fill(piece, vertical(box, lighten(look.body, 0.25f), look.body));
        canvas.stroke(piece, 3.5f, look.rim, Align::Inside);
        // The core is the piece shrunk by about 10 px on all sides and moved 3 px towards the
        // front. The smallest chain link is about 18.5 px in half width, so a much stronger shrink
        // would wipe out its core.
        canvas.fill(piece.expanded(-kBoltHalfWidth * 0.42f).translated({0.0f, -3.0f}), look.core, 0.95f);
    }
}

// Both ends are allowed. A coin number of 5 throws std::out_of_range with "coin picture 5 is
// outside 1..4", so a bad number fails here rather than as a missing sprite later.
void checkIndex(int value, int lo, int hi, const char* what) {
    if (value < lo || value > hi)
        throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
                                ".." + std::to_string(hi));
}

}  // namespace

std::string backgroundSpritePath(int id) {
    checkIndex(id, 0, kBackgroundCount - 1, "background");
    return "Images/Backgrounds/bg_" + std::to_string(id);
}

// Balls and coins count from 1, backgrounds and bullets from 0.
std::string ballSpritePath(int number) {
    checkIndex(number, 1, kBallPictureCount, "ball picture");
    return quenvale::DATA_RESOURCES::BALL_IMAGE_BASE + std::to_string(number);
}

std::string coinSpritePath(int number) {
    checkIndex(number, 1, kCoinPictureCount, "coin picture");
    return quenvale::DATA_RESOURCES::COIN_IMAGE_FOLDER + "coin" + std::to_string(number);
}

std::string bulletSpritePath(int index) {
    checkIndex(index, 0, kBulletSpriteCount - 1, "bullet sprite");
    return "Images/Gameplay/Bullet/bullet_" + std::to_string(index);
}

void registerPlayArt() {
    // The callbacks run when a sprite is first loaded, after these loops have ended, so they
    // capture their number or look by value; a reference to a loop variable would dangle.
    for (int id = 0; id < kBackgroundCount; ++id)
        registerSprite(backgroundSpritePath(id), kBackgroundWidth, kBackgroundHeight,
                       {.pixelsPerUnit = kBackgroundPixelsPerUnit},
                       [id](Picture& canvas) { drawBackground(canvas, id); });

    const SpriteOptions disc{.pixelsPerUnit = kDiscPixelsPerUnit};
    for (int n = 1; n <= kBallPictureCount; ++n)
        registerSprite(ballSpritePath(n), kDiscSpriteSize, kDiscSpriteSize, disc,
                       [n](Picture& canvas) { ballBody(canvas, n); });
    // Coin n takes entry n - 1, so coin 1 is the star and coin 4 the gem. If kCoinPictureCount
    // grows without a new entry here, the extra coins silently become stars, the enum's zero
    // value.
    constexpr std::array<Emblem, kCoinPictureCount> emblems{Emblem::Star, Emblem::Heart, Emblem::Crown, Emblem::Gem};
    for (int n = 1; n <= kCoinPictureCount; ++n)
        registerSprite(coinSpritePath(n), kDiscSpriteSize, kDiscSpriteSize, disc,
                       [kind = emblems[static_cast<std::size_t>(n - 1)]](Picture& canvas) { drawCoin(canvas, kind); });

    for (int i = 0; i < kBulletSpriteCount; ++i)
        registerSprite(
            bulletSpritePath(i), kBulletSpriteWidth, kBulletSpriteHeight, {.pixelsPerUnit = kBulletPixelsPerUnit},
            [look = kBulletLooks[static_cast<std::size_t>(i)]](Picture& canvas) { drawBullet(canvas, look); });
}

}  // namespace content::art
