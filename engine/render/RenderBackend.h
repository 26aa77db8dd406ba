#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

/// One corner of drawn geometry, in screen pixels with the origin at the top-left, y down.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // 0..1 across the texture
};

/// What draws the frame: the SDL renderer of the window or of an offscreen surface, or nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool drawsPixels() const = 0;
    virtual void begin(Color clear) = 0;
    /// Triangles by index triples; a null texture draws flat colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    /// One quad, corners in the order bottom-left, bottom-right, top-right, top-left. Backends
    /// may draw an upright, evenly tinted quad as a plain copy.
    virtual void drawQuad(const Texture* texture, const Vertex (&corners)[4]) {
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        drawTriangles(texture, corners, 4, kIndices, 6);
    }
    /// Limits drawing to a rectangle of screen pixels; nullopt lifts the limit.
    virtual void setClip(std::optional<RectInt> clip) = 0;
    virtual void end() = 0;
    /// The last drawn frame; false when this backend keeps no pixels.
    virtual bool readPixels(Image& out) = 0;
};

/// Draws nothing: headless runs that take no screenshot.
class NullRenderBackend final : public RenderBackend {
public:
    bool drawsPixels() const override { return false; }
    void begin(Color) override { ++frames; }
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int indexCount) override {
        triangles += indexCount / 3;
    }
    void setClip(std::optional<RectInt>) override {}
    void end() override {}
    bool readPixels(Image&) override { return false; }

    long frames = 0;
    long triangles = 0;
};

/// Does the processor's part of drawing and drops the result: every picture a frame shows is
/// made (texts baked, sprites painted), so a renderer taking over has only to upload them. For
/// the frames a window runs while the driver is still making its renderer.
class PreparingRenderBackend final : public RenderBackend {
public:
    bool drawsPixels() const override { return true; }
    void begin(Color) override {}
    void drawTriangles(const Texture* texture, const Vertex*, int, const int*, int) override {
        if (texture) texture->image();
    }
    void setClip(std::optional<RectInt>) override {}
    void end() override {}
    bool readPixels(Image&) override { return false; }
};

}  // namespace engine
