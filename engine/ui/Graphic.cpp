/*
 * Draws a graphic's geometry, once for itself and once for each copy its shadow effects ask for,
 * and answers whether a pointer may hit it. drawInCanvas works out the fade tint, has populate
 * fill the geometry, builds the layers and passes each batch to submit, which transforms and
 * colours the vertices for the backend. The fade is held as two colours, a start time and a
 * duration, and is evaluated when read, so nothing has to advance it each frame. geometry_ and
 * scratch_ are buffers reused between draws.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

/// One drawing of the geometry: the graphic itself, or an effect's copy of it.
struct Graphic::Layer {
    // In the graphic's own units: it is applied before the canvas transform, so at a scale of 2 an
    // offset of 3 moves the copy 6 pixels.
    Vec2 offset;
    bool recoloured = false;  // the copy takes effectColor in place of the vertex colours
    Color colour;
    float alphaScale = 1.0f;
    bool alphaFromVertex = true;

    Color apply(Color vertex) const {
        if (!recoloured) return vertex;
        Color c = colour;
        // With an alphaScale of 0.4, a vertex alpha of 0.5 gives 0.2, or a flat 0.4 when the
        // vertex alpha is left out.
        c.a = alphaScale * (alphaFromVertex ? vertex.a : 1.0f);
        return c;
    }
};

Graphic::~Graphic() {
    // An engine being torn down frees objects without disabling them first.
    if (events_) events_->removeGraphic(*this);
}

void Graphic::OnEnable() { Engine::current().service<EventSystem>().addGraphic(*this); }

void Graphic::OnDisable() {
    if (events_) events_->removeGraphic(*this);
}

RectTransform& Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

namespace {
// Falls back to 0 so that colours can be read and set with no engine running.
double now() { return Engine::exists() ? Engine::current().time().frameTime : 0.0; }
}  // namespace

Color Graphic::rendererColor() const {
    // Also keeps the division below from meeting a zero duration.
    if (fadeDuration_ <= 0.0f) return fadeTo_;
    // Clamped, so a finished fade rests at fadeTo_. A fade of 0.2 seconds read 0.05 seconds after
    // its start gives t = 0.25.
    const float t = clamp01(static_cast<float>((now() - fadeStart_) / fadeDuration_));
    return Color::lerpUnclamped(fadeFrom_, fadeTo_, t);
}

void Graphic::setRendererColor(Color tint) {
    fadeFrom_ = fadeTo_ = tint;
    fadeDuration_ = 0.0f;
}

void Graphic::crossFadeColor(Color target, float duration, bool useAlpha, bool useRgb) {
    const Color current = rendererColor();
    // Channels not asked for are held at their present value, even if an earlier fade was still
    // changing them.
    Color end = current;
    if (useRgb) end.r = target.r, end.g = target.g, end.b = target.b;
    if (useAlpha) end.a = target.a;
    // Repeating a request lets the running fade go on instead of restarting it; a duration of zero
    // still gets through, to finish it at once.
    if (end == fadeTo_ && (fadeDuration_ <= 0.0f || duration > 0.0f)) return;  // already heading there
    // Starting from the colour shown now avoids a jump when a fade is redirected midway.
    fadeFrom_ = current;
    fadeTo_ = end;
    fadeStart_ = now();
    fadeDuration_ = std::max(0.0f, duration);
}

void Graphic::crossFadeAlpha(float alpha, float duration) {
    crossFadeColor({1.0f, 1.0f, 1.0f, alpha}, duration, true, false);
}

const UiGeometry& Graphic::geometry(bool withTextures) {
    // The buffer is refilled on each call, so a returned reference shows the newest contents, not
    // those it was taken for.
    geometry_.clear();
    populate(geometry_, withTextures);
    return geometry_;
}

// Each enabled effect copies all layers gathered so far, so component order matters. One effect
// with a single offset makes 2 layers; a second with four offsets then makes 4 * 2 + 2 = 10.
std::vector<Graphic::Layer> Graphic::effectLayers() const {
    std::vector<Layer> layers{Layer{}};
    for (const auto& c : gameObject().components()) {
        const auto* effect = dynamic_cast<const Shadow*>(c.get());
        if (!effect || !effect->enabled()) continue;
        std::vector<Layer> next;
        for (Vec2 offset : effect->copyOffsets())
            for (const Layer& base : layers) {
                Layer copy;
                copy.offset = base.offset + offset;
                copy.recoloured = true;
                copy.colour = effect->colourAgainst(color);
                const float baseScale = base.recoloured ? base.alphaScale : 1.0f;
                // Alphas multiply along a chain of copies: an effect of 0.5 on a copy scaled by
                // 0.5 gives 0.25. Without useGraphicAlpha the effect's own alpha stands alone.
                copy.alphaScale = effect->effectColor.a * (effect->useGraphicAlpha ? baseScale : 1.0f);
                // Once a layer has dropped the vertex alpha, copies made from it drop it too.
                copy.alphaFromVertex = effect->useGraphicAlpha && (!base.recoloured || base.alphaFromVertex);
                next.push_back(copy);
            }
        // Layers are drawn in list order, so the copies go in front of the list to lie underneath,
        // and the graphic itself stays last, on top.
        next.insert(next.end(), layers.begin(), layers.end());
        layers = std::move(next);
    }
    return layers;
}

void Graphic::drawInCanvas(RenderContext& context, const Affine& toPixels, float alpha) {
    const Color tint = rendererColor();
    const float drawnAlpha = alpha * tint.a;
    // Leaves before the geometry is built, so a fully faded graphic costs almost nothing.
    if (drawnAlpha <= 0.0f) return;
    const UiGeometry& g = geometry(context.backend().drawsPixels());
    if (g.empty()) return;
    const Color layerTint{tint.r, tint.g, tint.b, drawnAlpha};
    for (const Layer& layer : effectLayers()) {
        const Affine m = toPixels * Affine::trs(layer.offset, 0.0f, {1.0f, 1.0f});
        for (std::size_t i = 0; i < g.size(); ++i) submit(context, g[i], m, layer, layerTint);
    }
}

void Graphic::submit(RenderContext& context, const UiBatch& batch, const Affine& toPixels, const Layer& layer,
                     Color tint) {
    if (batch.indices.empty()) return;
    scratch_.clear();
    for (const UiVertex& v : batch.vertices) {
        const Color c = layer.apply(v.color);
        const Vec2 p = toPixels.apply(v.position);
        // One bad corner drops the whole batch, since its indices may refer to any vertex.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // never hand the rasteriser NaN corners
        scratch_.push_back({p, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, v.uv});
    }
    // Only without rotation or shear, where a shift to whole pixels can line texels up with the
    // screen.
    if (batch.snapToPixels && toPixels.b == 0.0f && toPixels.c == 0.0f) {
        // Texel-for-pixel text stays sharp on whole pixels.
        const Vec2 first = scratch_.front().position;
        // One shift serves the whole batch and keeps its spacing: a first vertex at (10.3, 5.8)
        // moves everything by (-0.3, 0.2).
        const Vec2 shift{std::round(first.x) - first.x, std::round(first.y) - first.y};
        for (Vertex& v : scratch_) v.position += shift;
    }
    context.backend().drawTriangles(batch.texture, scratch_.data(), static_cast<int>(scratch_.size()),
                                    batch.indices.data(), static_cast<int>(batch.indices.size()));
}

bool Graphic::hitTest(Vec2 screenPoint) const { return rectTransform().containsScreenPoint(screenPoint); }

// Asks only whether groups and filters let the point through; the rectangle itself is tested by
// hitTest.
bool Graphic::raycast(Vec2 screenPoint) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                if (!group->enabled() || ignoreParentGroups) continue;
                // The flag is set before this group's own blocksRaycasts is read, so the group
                // still has its say, while groups met later are skipped. The climb goes on,
                // because filters further up are still asked.
                if (group->ignoreParentGroups) ignoreParentGroups = true;
                if (!group->blocksRaycasts) return false;
            } else if (const auto* filter = dynamic_cast<const RaycastFilter*>(c.get())) {
                if (!filter->isRaycastLocationValid(screenPoint)) return false;
            }
        }
    }
    return true;
}

}  // namespace engine
