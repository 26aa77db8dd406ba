/*
 * Paints the four ball faces, each on its own transparent picture. registerBallFaceArt pairs every
 * face number with a mood, and drawFace turns that mood into eyes, lids and brows. Positions and
 * sizes are fractions of the ball's radius, converted to pixels by onBall and ofRadius, so the
 * faces follow the disc size set in the play art. Later shapes cover earlier ones, so the order of
 * the drawing calls matters.
 */
#include "content/field/BallFaceArt.h"

#include <array>
#include <stdexcept>

#include "content/art/PlayArt.h"
#include "content/kit/paint/Palette.h"
#include "content/kit/paint/Sprites.h"

namespace content::field {
namespace {

using kit::paint::Picture;
using kit::paint::hex;
using kit::paint::Mask;
using kit::paint::Shape;
using engine::Color;
using engine::Vec2;

// The disc is one unit across, so its radius is half the pixels in a unit.
constexpr float kRadius = art::kDiscPixelsPerUnit * 0.5f;
constexpr Vec2 kCentre{art::kDiscSpriteSize * 0.5f, art::kDiscSpriteSize * 0.5f};
const Color kInk = hex("#2a2238");

enum class Mood { Calm, Angry, Worried, Surprised };

/// A point on the ball in units of its radius from the centre (y down, as on the canvas).
Vec2 onBall(float x, float y) { return kCentre + Vec2{x, y} * kRadius; }
float ofRadius(float k) { return k * kRadius; }

// The eyes sit in the upper half so the number below them stays readable.
const Vec2 kLeftEye = onBall(-0.34f, -0.36f);
const Vec2 kRightEye = onBall(0.34f, -0.36f);

/// An inked white eye with a pupil looking along `look` (-1..1 of the room left in the eye).
void eye(Picture& canvas, Vec2 centre, Vec2 radii, Vec2 look, float pupilShare) {
    const Shape white = Shape::ellipse(centre, radii);
    const Mask outline = canvas.mask(white.expanded(ofRadius(0.05f)), 8);
    canvas.dropShadow(outline, {.offset = {0.0f, 3.0f}, .blur = 3.0f, .color = kInk.withAlpha(0.3f)});
    canvas.fill(outline, kInk);
    canvas.fill(white, kit::paint::radial(centre - Vec2{radii.x * 0.3f, radii.y * 0.4f}, radii.y * 1.6f,
                                   {{0.0f, Color::white()}, {0.7f, Color::white()}, {1.0f, hex("#dcdce8")}}));
    const float r = radii.x * pupilShare;
    // The pupil moves only within the room left beside it, with 5% of its radius to spare. In the
    // calm face, in ball radii, the pupil is 0.2 * 0.56 = 0.112, which leaves 0.2 - 0.1176 =
    // 0.0824 sideways; a look of 0.25 shifts it by about 0.02. A pupilShare above about 0.95 would
    // make the room negative and reverse the look.
    const Vec2 at = centre + Vec2::scale(look, radii - Vec2{r, r} * 1.05f);
    canvas.fill(Shape::circle(at, r), kInk);
    canvas.fill(Shape::circle(at + Vec2{-r * 0.38f, -r * 0.4f}, r * 0.36f), Color::white());
    canvas.fill(Shape::circle(at + Vec2{r * 0.4f, r * 0.42f}, r * 0.14f), Color::white(), 0.8f);
}

/// A lid over the part of the eye above the line from `a` to `b`, edged by a thick brow.
void lid(Picture& canvas, Vec2 centre, Vec2 radii, Vec2 a, Vec2 b) {
    // Grown by the same 0.05 as the rim in eye(), so the lid covers the rim too but does not spill
    // onto the ball.
    const Mask eyeArea = canvas.mask(Shape::ellipse(centre, radii).expanded(ofRadius(0.05f)));
    // The area reaches 0.7 radii up from the line, more than the full height of a rimmed eye, 2 *
    // (0.24 + 0.05) = 0.58. Its sides are vertical, so a and b must span the eye's width or a
    // strip of white stays open.
    const std::array<Vec2, 4> above{a, b, b + Vec2{0.0f, -ofRadius(0.7f)}, a + Vec2{0.0f, -ofRadius(0.7f)}};
    canvas.fill(eyeArea.intersected(canvas.mask(Shape::polygon(above))), kInk);
    canvas.fill(Shape::line(a, b, ofRadius(0.11f)), kInk);
}

/// A brow floating over the eye, from `a` to `b`.
void brow(Picture& canvas, Vec2 a, Vec2 b) { canvas.fill(Shape::line(a, b, ofRadius(0.085f)), kInk); }

void drawFace(Picture& canvas, Mood mood) {
    const Vec2 radii{ofRadius(0.2f), ofRadius(0.24f)};
    switch (mood) {
        case Mood::Calm:
            eye(canvas, kLeftEye, radii, {0.25f, 0.45f}, 0.56f);
            eye(canvas, kRightEye, radii, {0.25f, 0.45f}, 0.56f);
            break;
        case Mood::Angry:
            eye(canvas, kLeftEye, radii, {0.35f, 0.5f}, 0.58f);
            eye(canvas, kRightEye, radii, {-0.35f, 0.5f}, 0.58f);
            // Both lid lines drop towards the middle of the face, from 0.95 to 0.1 of the eye's
            // half height above its centre; the right eye mirrors the left.
            lid(canvas, kLeftEye, radii, kLeftEye + Vec2{-radii.x * 1.35f, -radii.y * 0.95f},
                kLeftEye + Vec2{radii.x * 1.25f, -radii.y * 0.1f});
            lid(canvas, kRightEye, radii, kRightEye + Vec2{-radii.x * 1.25f, -radii.y * 0.1f},
                kRightEye + Vec2{radii.x * 1.35f, -radii.y * 0.95f});
            break;
        case Mood::Worried:
            eye(canvas, kLeftEye, radii, {0.1f, -0.2f}, 0.6f);
            eye(canvas, kRightEye, radii, {-0.1f, -0.2f}, 0.6f);
            // These brows slope the other way, rising towards the middle.
            brow(canvas, kLeftEye + Vec2{-radii.x * 1.1f, -radii.y * 1.35f},
                 kLeftEye + Vec2{radii.x * 0.9f, -radii.y * 1.8f});
            brow(canvas, kRightEye + Vec2{-radii.x * 0.9f, -radii.y * 1.8f},
                 kRightEye + Vec2{radii.x * 1.1f, -radii.y * 1.35f});
            break;
        case Mood::Surprised: {
            // Even these larger eyes end above the ball's centre, at -0.36 + 0.27 + 0.05 = -0.04,
            // which keeps the number's half clear of them.
            const Vec2 wide{ofRadius(0.22f), ofRadius(0.27f)};
            eye(canvas, kLeftEye, wide, {0.0f, 0.0f}, 0.4f);
            eye(canvas, kRightEye, wide, {0.0f, 0.0f}, 0.4f);
            for (const Vec2 at : {kLeftEye, kRightEye})
                canvas.fill(Shape::arc(at + Vec2{0.0f, ofRadius(0.08f)}, ofRadius(0.4f), ofRadius(0.075f), 240.0f,
                                       300.0f),
                            kInk);
            break;
        }
    }
}

// The position sets the face number, so face 3 is Worried. If kBallFaceCount grows without a new
// entry here, the extra faces silently become Calm.
constexpr std::array<Mood, kBallFaceCount> kMoods{Mood::Calm, Mood::Angry, Mood::Worried, Mood::Surprised};

}  // namespace

// Registration and lookup both build the path here, so the two cannot drift apart; numbers outside
// the range throw.
std::string ballFaceSpritePath(int number) {
    if (number < 1 || number > kBallFaceCount)
        throw std::out_of_range("no ball face " + std::to_string(number));
    return "Images/Gameplay/Ball/face_" + std::to_string(number);
}

// Must run before a face sprite is looked up. The canvas uses the ball disc's size and scale, so a
// face laid over a ball fits without any offset.
void registerBallFaceArt() {
    for (int n = 1; n <= kBallFaceCount; ++n)
        kit::paint::registerSprite(ballFaceSpritePath(n), art::kDiscSpriteSize, art::kDiscSpriteSize,
                            {.pixelsPerUnit = art::kDiscPixelsPerUnit},
                            [mood = kMoods[static_cast<std::size_t>(n - 1)]](Picture& canvas) { drawFace(canvas, mood); });
}

}  // namespace content::field
