#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"

namespace engine {
namespace {

constexpr std::int64_t kTextureIdleFrames = 600;  // ten seconds unused frees the GPU copy

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

/// Fully transparent pixels take the colour of their opaque neighbours, so that filtering a
/// scaled picture blends edges towards the shape's own colour instead of towards black.
Image bleedEdges(const Image& source) {
    Image out = source;
    const int w = out.width(), h = out.height();
    for (int pass = 0; pass < 2; ++pass) {
        Image next = out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (out.at(x, y).a != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Image::Pixel p = out.get(x + dx, y + dy);
                        if (p.a == 0 && !(p.r | p.g | p.b)) continue;
                        r += p.r, g += p.g, b += p.b, ++n;
                    }
                if (n) next.at(x, y) = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                        static_cast<std::uint8_t>(b / n), 0};
            }
        out = std::move(next);
    }
    return out;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    SDL_RenderSetLogicalSize(renderer_, width, height);  // letterboxes the portrait screen in any window
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int width, int height) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->width_ = width;
    b->height_ = height;
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!b->surface_) {
        Log::error(std::string("cannot make the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        Log::error(std::string("cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(b->surface_);
        b->surface_ = nullptr;
        return nullptr;
    }
    b->ownsRenderer_ = true;
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::begin(Color clear) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the letterbox bars
    const SDL_Rect area{0, 0, width_, height_};
    SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), 255);
    SDL_RenderFillRect(renderer_, &area);
}

SDL_Texture* SdlRenderBackend::gpuTexture(const Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it != textures_.end()) {
        it->second.lastUsedFrame = frame_;
        return it->second.texture;
    }
    if (texture.image().empty()) return nullptr;
    const Image prepared = texture.smooth() ? bleedEdges(texture.image()) : texture.image();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, prepared.width(),
                                       prepared.height());
    if (!t) {
        Log::error("cannot make texture '" + texture.name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, prepared.data(), prepared.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, texture.smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    textures_[texture.id()] = {t, frame_};
    return t;
}

void SdlRenderBackend::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* gpu = texture ? gpuTexture(*texture) : nullptr;
    if (texture && !gpu) return;
    vertexScratch_.resize(sizeof(SDL_Vertex) * static_cast<std::size_t>(vertexCount));
    auto* out = reinterpret_cast<SDL_Vertex*>(vertexScratch_.data());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, v.position.y};
        out[i].color = {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_RenderGeometry(renderer_, gpu, out, vertexCount, indices, indexCount);
}

void SdlRenderBackend::setClip(std::optional<RectInt> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::end() {
    if (!surface_) SDL_RenderPresent(renderer_);
    dropStaleTextures();
}

void SdlRenderBackend::dropStaleTextures() {
    if (frame_ % 60 != 0) return;
    std::erase_if(textures_, [this](auto& entry) {
        if (frame_ - entry.second.lastUsedFrame < kTextureIdleFrames) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

bool SdlRenderBackend::readPixels(Image& out) {
    if (!surface_) return false;  // a window's pixels are scaled to its size; screenshots come from an offscreen pass
    out = imageFromSurface(surface_);
    return !out.empty();
}

}  // namespace engine
