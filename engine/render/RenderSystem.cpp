/*
 * Draws a frame whenever the engine reaches its Render phase: the backend begins, the sorted
 * renderers draw through the first camera, the overlays follow and the backend ends. A foreground,
 * while set, replaces all of that. RenderContext turns world units and screen points into backend
 * pixels and sends its shapes on as quads. Renderers, cameras and the foreground are held as bare
 * pointers, so they must be taken out before they are destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Foreground.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {
namespace {

/// How far the frame is past the last fixed step, in steps: 0 right after one, nearly 1 just before the next.
float stepFraction(const TimeState& time) {
    // With a step of 0.02, a frame at 1.03 after a fixed step at 1.02 gives 0.5.
    const double fraction = (time.frameTime - time.fixedTime) / static_cast<double>(Time::kFixedDeltaTime);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

/// While it lives, moving bodies stand where this frame draws them: between their last two steps.
class DrawnPoses {
public:
    DrawnPoses(PhysicsWorld* physics, float alpha) : physics_(physics) {
        if (physics_) physics_->showDrawnPoses(alpha);
    }
    // Restoring in the destructor puts the physics poses back however the frame is left, so the
    // next step does not start from drawn positions.
    ~DrawnPoses() {
        if (physics_) physics_->showPhysicsPoses();
    }
    DrawnPoses(const DrawnPoses&) = delete;
    DrawnPoses& operator=(const DrawnPoses&) = delete;

private:
    PhysicsWorld* physics_;
};

}  // namespace

RenderContext::RenderContext(RenderBackend& backend, const Camera* camera) : backend_(backend), camera_(camera) {
    // Without a camera the centre stays at the origin and one unit is one pixel. The values are
    // copied, so moving the camera during a pass does not shift what this context draws.
    if (camera_) {
        cameraCentre_ = camera_->transform().position();
        pixelsPerUnit_ = camera_->pixelsPerUnit();
    }
}

Vec2 RenderContext::worldToPixels(Vec2 w) const {
    // On a 720 x 1280 screen with the camera at (2, 1) and 100 pixels per unit, the point (3, 2)
    // lands at (460, 540): right of the middle and, as y runs down, above it.
    return {(w.x - cameraCentre_.x) * pixelsPerUnit_ + Screen::width() * 0.5f,
            Screen::height() * 0.5f - (w.y - cameraCentre_.y) * pixelsPerUnit_};
}

Vec2 RenderContext::screenToPixels(Vec2 s) { return {s.x, static_cast<float>(Screen::height()) - s.y}; }

void RenderContext::drawQuadPixels(const Texture* texture, const Vec2 (&c)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
    // Texture v runs downwards while uvMin/uvMax are given bottom-up.
    const Vertex v[4] = {{c[0], color, {uvMin.x, 1.0f - uvMin.y}},
                         {c[1], color, {uvMax.x, 1.0f - uvMin.y}},
                         {c[2], color, {uvMax.x, 1.0f - uvMax.y}},
                         {c[3], color, {uvMin.x, 1.0f - uvMax.y}}};
    backend_.drawQuad(texture, v);
}

void RenderContext::drawQuadWorld(const Texture* texture, const Vec2 (&c)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
    const Vec2 px[4] = {worldToPixels(c[0]), worldToPixels(c[1]), worldToPixels(c[2]), worldToPixels(c[3])};
    drawQuadPixels(texture, px, uvMin, uvMax, color);
}

void RenderContext::drawLineWorld(Vec2 from, Vec2 to, float width, Color color) {
    const Vec2 d = to - from;
    const float len = d.length();
    // A line without length has no direction and would divide by zero below.
    if (len <= 0.0f) return;
    // Perpendicular to the line and half its width long: from (0, 0) to (4, 0) with width 0.1 it
    // is (0, 0.05), so the corners lie 0.05 to either side.
    const Vec2 n = Vec2{-d.y, d.x} * (0.5f * width / len);
    const Vec2 corners[4] = {from - n, to - n, to + n, from + n};
    drawQuadWorld(nullptr, corners, {0, 0}, {1, 1}, color);
}

namespace {

/// The backend of the engine's StartupConfig::render. A window's backend comes with the window;
/// until it opens, and when no offscreen surface can be made, nothing is drawn.
std::unique_ptr<RenderBackend> startingBackend(const Engine& engine) {
    if (engine.config().render == RenderBackendKind::Offscreen) {
        const ScreenSize screen = engine.screen();
        // The picture may have another size than the game's screen; unless one is configured they
        // are equal.
        const ScreenSize output = engine.config().output.value_or(screen);
        if (auto offscreen = SdlRenderBackend::offscreen(output.width, output.height, screen.width, screen.height))
            return offscreen;
        Log::error("[RenderSystem] --> RenderSystem(): cannot make an offscreen surface; nothing is drawn");
    }
    return std::make_unique<NullRenderBackend>();
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), backend_(startingBackend(engine)) {
    // The callback captures `this`, so the phase must not run once this system is gone.
    engine.onPhase(FramePhase::Render, [this] {
        if (drawing_) renderFrame();
    });
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::addRenderer(Renderer& r) { renderers_.push_back(&r); }

void RenderSystem::removeRenderer(Renderer& r) { std::erase(renderers_, &r); }

void RenderSystem::addCamera(Camera& c) { cameras_.push_back(&c); }

void RenderSystem::removeCamera(Camera& c) { std::erase(cameras_, &c); }

int RenderSystem::addOverlay(int order, OverlayPass pass) {
    const int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(pass)});
    // Stable, so overlays of equal order are drawn in the order they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::renderFrame() {
    if (!backend_) return;
    // Returns before the poses are switched, so bodies keep their physics poses while a foreground
    // shows.
    if (foreground_) return renderForeground();
    // Must come before the context, which copies the camera's position, and live to the end of the
    // function so that overlays see the drawn poses too. The physics world may be null.
    const DrawnPoses drawn(engine_.findService<PhysicsWorld>(), stepFraction(engine_.time()));
    Camera* camera = mainCamera();
    backend_->begin(camera ? camera->backgroundColor : Color::black());
    RenderContext context(*backend_, camera);
    // With no camera the world is skipped, but the overlays are still drawn, over black.
    if (camera) {
        // Sorts a copy, so a renderer that registers while others draw does not disturb this loop
        // and first appears in the next frame. The buffer keeps its capacity between frames.
        sorted_.assign(renderers_.begin(), renderers_.end());
        std::sort(sorted_.begin(), sorted_.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            // Creation numbers are unique, so ties are settled the same way every frame although
            // std::sort is not stable.
            return a->creationOrder() < b->creationOrder();
        });
        for (Renderer* r : sorted_) r->draw(context);
    }
    // Passes may add or remove overlays while drawing: walk a snapshot of the ids (a reused
    // buffer, so a frame allocates nothing) and skip any removed meanwhile.
    passIds_.clear();
    // An overlay added by a pass is not in this list and waits for the next frame.
    for (const Overlay& o : overlays_) passIds_.push_back(o.id);
    for (const int id : passIds_) {
        auto it = std::find_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; });
        if (it != overlays_.end()) {
            const OverlayPass pass = it->pass;  // the pass may remove itself while it runs
            pass(context);
        }
    }
    // Lifts any clip a pass left set, before the frame is finished.
    backend_->setClip(std::nullopt);
    backend_->end();
    ++framesDrawn_;
}

void RenderSystem::renderForeground() {
    backend_->begin(Color::black());
    // No camera: the foreground works in screen pixels, not world units.
    RenderContext context(*backend_, nullptr);
    foreground_->draw(context);
    backend_->setClip(std::nullopt);
    backend_->end();
    ++framesDrawn_;
}

}  // namespace engine
