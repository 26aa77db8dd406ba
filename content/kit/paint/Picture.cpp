/*
 * Keeps a stack of equally sized images, draws into the top one and composites it onto the one
 * below when its group ends. Shapes become masks first, and fills and shading effects then write
 * through those masks into the top layer's image. For output, image flattens the stack into a
 * separate picture, texture bleeds colour into that picture's transparent edge, and sprite wraps
 * the texture after checking its options. The base layer made by the constructor is what popInto
 * refuses to remove, so pushes and pops must balance.
 */
#include "content/kit/paint/Picture.h"

#include <cmath>
#include <stdexcept>

#include "content/kit/paint/Blend.h"

namespace content::kit::paint {
namespace {

// Hands the size back so that the constructor can check it in its initialiser list, before any
// image is allocated.
int checkedSize(int size, const char* what) {
    if (size < 1 || size > Picture::kMaxSize)
        throw std::invalid_argument(std::string("canvas ") + what + " must be 1.." + std::to_string(Picture::kMaxSize) +
                                    ", got " + std::to_string(size));
    return size;
}

}  // namespace

void SpriteOptions::check(int width, int height) const {
    // The negated comparison rejects NaN too; infinity needs the separate test.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        throw std::invalid_argument("sprite pixelsPerUnit must be positive, got " + std::to_string(pixelsPerUnit));
    const engine::SpriteBorder& b = border;
    const bool negative = b.left < 0 || b.right < 0 || b.top < 0 || b.bottom < 0;
    // Opposite borders may meet but not overlap: 64 + 64 fits a width of 128, 64 + 65 does not.
    if (negative || b.left + b.right > static_cast<float>(width) || b.top + b.bottom > static_cast<float>(height))
        throw std::invalid_argument("sprite border does not fit a " + std::to_string(width) + "x" +
                                    std::to_string(height) + " picture");
}

void Picture::checkSize(int width, int height) {
    checkedSize(width, "width");
    checkedSize(height, "height");
}

engine::SpriteBorder uniformBorder(float pixels) { return {pixels, pixels, pixels, pixels}; }

void composite(engine::Image& below, const engine::Image& above, float opacity, const Mask* clip) {
    if (opacity <= 0.0f) return;
    // Both images are aligned at their top-left corners and may differ in size; only the shared
    // part is drawn.
    engine::RectInt area = intersect({0, 0, below.width(), below.height()}, {0, 0, above.width(), above.height()});
    // Coverage outside the clip's area counts as 0, so those pixels can be left out entirely.
    if (clip) area = intersect(area, clip->area());
    constexpr float kInv = 1.0f / 255.0f;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Steps from the clip's own left edge to the first column being drawn.
        const float* coverage = clip ? clip->row(y) + (area.x - clip->area().x) : nullptr;
        for (int x = 0; x < area.w; ++x) {
            const engine::Rgba8& src = above.at(area.x + x, y);
            if (src.a == 0) continue;
            const float k = coverage ? opacity * coverage[x] : opacity;
            blendOver(below.at(area.x + x, y), {src.r * kInv, src.g * kInv, src.b * kInv, src.a * kInv}, k);
        }
    }
}

void bleedColor(engine::Image& image, int passes) {
    const int w = image.width(), h = image.height();
    std::vector<std::uint8_t> colored(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Marks the pixels whose colour may be spread: at first those with any alpha, later also those
    // filled by earlier passes.
    for (int i = 0; i < w * h; ++i) colored[static_cast<std::size_t>(i)] = image.data()[i].a > 0;
    std::vector<int> reached;
    for (int pass = 0; pass < passes; ++pass) {
        reached.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (colored[static_cast<std::size_t>(y * w + x)]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                // The centre pixel is in this loop as well, but it is not marked as coloured and
                // so adds nothing.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !colored[static_cast<std::size_t>(ny * w + nx)])
                            continue;
                        const engine::Rgba8& p = image.at(nx, ny);
                        r += p.r;
                        g += p.g;
                        b += p.b;
                        ++n;
                    }
                // Nothing coloured touches this pixel yet; a later pass may reach it.
                if (n == 0) continue;
                // The mean is cut to a whole number: reds of 200 and 101 give 301 / 2 = 150. Alpha
                // stays 0, so the pixel remains invisible.
                image.at(x, y) = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                  static_cast<std::uint8_t>(b / n), 0};
                reached.push_back(y * w + x);
            }
        for (int i : reached) colored[static_cast<std::size_t>(i)] = 1;  // after the pass, so it spreads evenly
    }
}

Picture::Picture(int width, int height) : width_(checkedSize(width, "width")), height_(checkedSize(height, "height")) {
    // The base layer exists from the start, so layer() has an image to return before anything is
    // pushed.
    layers_.push_back({engine::Image(width_, height_), 1.0f});
}

Mask Picture::mask(const Shape& shape, int margin) const {
    const int m = std::max(margin, 0);
    // A margin of 16 on a 128 x 128 canvas gives a 160 x 160 mask starting at (-16, -16). Its
    // coordinates still match the canvas, so it can be passed to fill directly.
    return rasterize(shape, {-m, -m, width_ + 2 * m, height_ + 2 * m});
}

void Picture::fill(const Shape& shape, const Paint& paint, float opacity) { fill(mask(shape), paint, opacity); }

void Picture::fill(const Mask& m, const Paint& paint, float opacity) { kit::paint::fill(layer().image, m, paint, opacity); }

void Picture::stroke(const Shape& shape, float width, const Paint& paint, Align align, float opacity) {
    // The outline is itself a shape, so a stroke takes the same path as any fill.
    fill(shape.outline(width, align), paint, opacity);
}

void Picture::dropShadow(const Mask& shape, const Shadow& shadow) { kit::paint::dropShadow(layer().image, shape, shadow); }
void Picture::outerGlow(const Mask& shape, const Glow& glow) { kit::paint::outerGlow(layer().image, shape, glow); }
void Picture::innerShadow(const Mask& shape, const Shadow& shadow) { kit::paint::innerShadow(layer().image, shape, shadow); }
void Picture::innerGlow(const Mask& shape, const Glow& glow) { kit::paint::innerGlow(layer().image, shape, glow); }
void Picture::gloss(const Mask& shape, const Gloss& g) { kit::paint::gloss(layer().image, shape, g); }
void Picture::speckle(const Mask& shape, const Speckle& s) { kit::paint::speckle(layer().image, shape, s); }

void Picture::pushLayer(float opacity) { layers_.push_back({engine::Image(width_, height_), opacity}); }

void Picture::popInto(const Mask* clip) {
    if (layers_.size() < 2) throw std::logic_error("Picture::popLayer: no layer was pushed");
    // The layer has to leave the stack before compositing, because layer() must then mean the one
    // below it.
    Layer top = std::move(layers_.back());
    layers_.pop_back();
    composite(layer().image, top.image, top.opacity, clip);
}

void Picture::popLayer() { popInto(nullptr); }
void Picture::popLayer(const Mask& clip) { popInto(&clip); }

void Picture::drawInLayer(float opacity, const std::function<void()>& draw, const Mask* clip) {
    pushLayer(opacity);
    // Counted with the new layer included: over a lone base layer, depth is 2.
    const std::size_t depth = layers_.size();
    try {
        draw();
    } catch (...) {
        // Cutting back to depth - 1 removes the group's layer together with any nested ones that
        // draw left open.
        layers_.resize(depth - 1);  // a half-drawn group is dropped, not composited
        throw;
    }
    if (layers_.size() != depth) throw std::logic_error("Picture: a group must pop exactly the layers it pushes");
    popInto(clip);
}

void Picture::inLayer(float opacity, const std::function<void()>& draw) { drawInLayer(opacity, draw, nullptr); }

void Picture::clipped(const Mask& clip, const std::function<void()>& draw, float opacity) {
    drawInLayer(opacity, draw, &clip);
}

engine::Image Picture::image() const {
    // A single layer at full opacity is copied as it is, with no blending pass.
    if (layers_.size() == 1 && layers_.front().opacity >= 1.0f) return layers_.front().image;
    engine::Image out(width_, height_);
    // Layers still open are included too, from the bottom up, each at its own opacity.
    for (const Layer& l : layers_) composite(out, l.image, l.opacity);
    return out;
}

std::shared_ptr<engine::Texture> Picture::texture(const std::string& name, bool smooth) const {
    // Bleeding works on this separate picture, so the canvas keeps its own pixels and can be drawn
    // on further.
    engine::Image picture = image();
    bleedColor(picture);
    return std::make_shared<engine::Texture>(std::move(picture), name, smooth);
}

std::shared_ptr<engine::Sprite> Picture::sprite(const std::string& name, const SpriteOptions& options) const {
    // Checked first, so bad options throw before the layers are flattened and a texture is made.
    options.check(width_, height_);
    auto result = engine::Sprite::fromTexture(texture(name, options.smooth), options.pixelsPerUnit, options.pivot);
    result->border = options.border;
    result->name = name;
    return result;
}

}  // namespace content::kit::paint
