/*
 * Fades HUD parts that lie over a ball and brings them back afterwards. Each late update tests
 * every active part's screen box against the circles of the active balls, then moves the part's
 * alpha a limited step towards its see-through or opaque value. The alpha itself is the only
 * memory, so a fade can turn round midway.
 */
#include "game/ui/HudClearView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/field/Ball.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"

namespace quenvale {
namespace {

// Quick enough to clear the view before a rising ball is lost, slow enough not to flicker.
constexpr float kFadeSeconds = 0.12f;

float moveTowards(float from, float to, float maxStep) {
    // Clamping at the target prevents overshoot: from 0.95 towards 1 with a step of 0.1 ends at
    // exactly 1.
    if (from < to) return std::min(from + maxStep, to);
    return std::max(from - maxStep, to);
}

}  // namespace

bool HudClearView::CoversABall(const engine::RectTransform& rect) {
    const PlayController* play = PlayController::Current();
    const FrameGame* field = play ? play->FrameGame.get() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    // Without a playfield or camera nothing counts as covered, so the parts fade back to opaque.
    if (!field || !camera) return false;
    // The rect as last laid out (the canvas lays it out every frame); a fresh layout here would
    // cost allocations every frame for no visible gain.
    const engine::Rect r = rect.rect();
    const engine::Affine& toScreen = rect.transform().localToWorld();
    // All four corners are transformed because a rotated rect has no fixed lowest or highest
    // corner; the box below encloses them.
    const engine::Vec2 corners[4] = {toScreen.apply(r.min()), toScreen.apply({r.x, r.y + r.height}),
                                     toScreen.apply(r.max()), toScreen.apply({r.x + r.width, r.y})};
    engine::Vec2 low = corners[0], high = corners[0];
    for (const engine::Vec2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    const float pixelsPerUnit = camera->pixelsPerUnit();
    for (const auto& handle : field->Balls) {
        const Ball* ball = handle.get();
        if (!ball || !ball->gameObject().activeInHierarchy()) continue;
        const engine::Vec2 centre = camera->worldToScreen(ball->transform().position());
        const float radius = ball->WorldRadius() * pixelsPerUnit;
        const engine::Vec2 nearest{std::clamp(centre.x, low.x, high.x), std::clamp(centre.y, low.y, high.y)};
        const engine::Vec2 gap = centre - nearest;
        // Squares spare the root: radius 20 and gap (12, 15) give 369 < 400, an overlap. A centre
        // inside the box has gap zero.
        if (gap.x * gap.x + gap.y * gap.y < radius * radius) return true;
    }
    return false;
}

void HudClearView::LateUpdate() {
    // Scaled so the whole fade takes kFadeSeconds: at alpha 0.3 and a 0.012 s frame the step is
    // 0.07, ten frames for the 0.7 between the ends.
    const float step = engine::Time::deltaTime() / kFadeSeconds * (1.0f - SeeThroughAlpha);
    for (const auto& handle : Parts) {
        engine::CanvasGroup* part = handle.get();
        if (!part || !part->gameObject().activeInHierarchy()) continue;
        const float target = CoversABall(engine::RectTransform::of(part->gameObject())) ? SeeThroughAlpha : 1.0f;
        part->alpha = moveTowards(part->alpha, target, step);
    }
}

}  // namespace quenvale
