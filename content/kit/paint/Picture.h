#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/paint/Paint.h"
#include "content/kit/paint/Rasterizer.h"
#include "content/kit/paint/Shading.h"
#include "content/kit/paint/Shape.h"
#include "engine/render/Texture.h"

namespace content::kit::paint {

/// A picture being drawn plus how strongly it shows when composited onto what lies below.
struct Layer {
    engine::Image image{};
    float opacity = 1.0f;
};

/// How a finished canvas becomes a sprite.
struct SpriteOptions {
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the picture from its bottom-left corner
    float pixelsPerUnit = 100.0f;
    engine::SpriteBorder border{};  // nine-slice borders in pixels (left, bottom, right, top)
    bool smooth = true;

    /// Throws std::invalid_argument for a pixelsPerUnit that is not positive or borders that do
    /// not fit a width x height picture.
    void check(int width, int height) const;
};

/// The same nine-slice border on all four sides.
engine::SpriteBorder uniformBorder(float pixels);

/// A transparent picture of a fixed size to draw on, in pixels with y down. Drawing goes into the
/// top layer; pushLayer starts a new one that popLayer composites down (optionally clipped to a
/// mask), so groups can be faded or masked as a whole.
class Picture {
public:
    /// Throws std::invalid_argument unless 1 <= width, height <= kMaxSize.
    Picture(int width, int height);
    static constexpr int kMaxSize = 8192;
    static void checkSize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    engine::RectInt area() const { return {0, 0, width_, height_}; }
    Box box() const { return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)}; }

    /// The shape's coverage on the canvas, extended `margin` pixels beyond its edges so shadows
    /// and glows of shapes cut by the edge still see their hidden part.
    Mask mask(const Shape& shape, int margin = 0) const;

    void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void fill(const Mask& mask, const Paint& paint, float opacity = 1.0f);
    void stroke(const Shape& shape, float width, const Paint& paint, Align align = Align::Center,
                float opacity = 1.0f);

    void dropShadow(const Mask& shape, const Shadow& shadow = {});
    void outerGlow(const Mask& shape, const Glow& glow = {});
    void innerShadow(const Mask& shape, const Shadow& shadow);
    void innerGlow(const Mask& shape, const Glow& glow);
    void gloss(const Mask& shape, const Gloss& gloss = {});
    void speckle(const Mask& shape, const Speckle& speckle = {});

    void pushLayer(float opacity = 1.0f);
    /// Composites the top layer onto the one below; throws std::logic_error on the base layer.
    void popLayer();
    /// The same, keeping only what lies inside `clip` (times its coverage).
    void popLayer(const Mask& clip);
    /// Runs `draw` in a layer of its own, composited with `opacity` when it returns (dropped if it
    /// throws; throws std::logic_error if `draw` does not pop exactly the layers it pushes).
    void inLayer(float opacity, const std::function<void()>& draw);
    /// Runs `draw` in a layer of its own, composited through `clip` when it returns.
    void clipped(const Mask& clip, const std::function<void()>& draw, float opacity = 1.0f);
    int layerCount() const { return static_cast<int>(layers_.size()); }
    Layer& layer() { return layers_.back(); }
    const Layer& layer() const { return layers_.back(); }

    /// All layers composited in order (the canvas is left as it is).
    engine::Image image() const;
    /// The image as a texture. Its transparent pixels next to visible ones take their neighbours'
    /// colour (alpha stays 0), so filtering the texture when drawn scaled mixes in no black.
    std::shared_ptr<engine::Texture> texture(const std::string& name, bool smooth = true) const;
    /// Throws as SpriteOptions::check does.
    std::shared_ptr<engine::Sprite> sprite(const std::string& name, const SpriteOptions& options = {}) const;

private:
    void popInto(const Mask* clip);
    void drawInLayer(float opacity, const std::function<void()>& draw, const Mask* clip);
    int width_;
    int height_;
    std::vector<Layer> layers_;
};

/// Gives fully transparent pixels within `passes` pixels of visible ones the average colour of
/// their coloured neighbours; alphas are left alone.
void bleedColor(engine::Image& image, int passes = 2);

/// Composites `above` (times `opacity` and, when given, the clip's coverage) over `below`.
void composite(engine::Image& below, const engine::Image& above, float opacity, const Mask* clip = nullptr);

}  // namespace content::kit::paint
