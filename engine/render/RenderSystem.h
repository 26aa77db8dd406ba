#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Foreground;
class Renderer;

/// Draw helpers for one pass: world geometry through the main camera, or screen geometry.
class RenderContext {
public:
    RenderContext(RenderBackend& backend, const Camera* camera);

    RenderBackend& backend() { return backend_; }
    const Camera* camera() const { return camera_; }
    /// World point to backend pixels (top-left origin, y down).
    Vec2 worldToPixels(Vec2 world) const;
    /// Screen point (bottom-left origin, y up) to backend pixels.
    static Vec2 screenToPixels(Vec2 screen);
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    /// A textured quad; corners are in backend pixels, in the order bottom-left, bottom-right,
    /// top-right, top-left, and uvMin/uvMax are the texture's bottom-left and top-right coordinates.
    void drawQuadPixels(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);
    /// The same with corners in world units.
    void drawQuadWorld(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);
    /// A straight line in world units, `width` world units thick.
    void drawLineWorld(Vec2 from, Vec2 to, float width, Color color);

private:
    RenderBackend& backend_;
    const Camera* camera_;
    Vec2 cameraCentre_;
    float pixelsPerUnit_ = 1.0f;
};

/// Draws the world renderers through the main camera, then the overlay passes (UI canvases) in
/// their order, with moving bodies drawn between their last two physics steps. Owns the render
/// backend; the frame loop chooses which.
class RenderSystem : public EngineService {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    void setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
    RenderBackend* backend() const { return backend_.get(); }
    /// When off, frames are not drawn (headless runs draw only the frame they keep).
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }
    /// Draws the frame: the world and overlays, or only the foreground while one holds the screen.
    void renderFrame();
    long framesDrawn() const { return framesDrawn_; }
    /// While set, frames show it alone in the game area (the bars around stay); null for the game.
    void setForeground(Foreground* foreground) { foreground_ = foreground; }
    Foreground* foreground() const { return foreground_; }

    void addRenderer(Renderer& renderer);
    void removeRenderer(Renderer& renderer);
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

    using OverlayPass = std::function<void(RenderContext&)>;
    /// Overlays are drawn after the world, lowest order first; returns an id for removal.
    int addOverlay(int order, OverlayPass pass);
    void removeOverlay(int id);

private:
    struct Overlay {
        int id;
        int order;
        OverlayPass pass;
    };

    void renderForeground();

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    Foreground* foreground_ = nullptr;
    bool drawing_ = true;
    long framesDrawn_ = 0;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> sorted_;
    std::vector<Camera*> cameras_;
    std::vector<Overlay> overlays_;
    std::vector<int> passIds_;
    int nextOverlayId_ = 1;
};

}  // namespace engine
