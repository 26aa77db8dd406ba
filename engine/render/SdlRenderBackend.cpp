#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/TextureUploads.h"
#include "engine/render/TurnedQuad.h"

namespace engine {
namespace {

constexpr std::int64_t kTextureIdleFrames = 600;  // ten seconds unused frees the GPU copy
constexpr float kAligned = 1e-3f;                  // pixels: closer than this counts as the same line
constexpr float kWholeTexel = 1e-2f;
// Uploading ahead takes at most about this much of a frame, a slice of rows at a time.
constexpr std::chrono::microseconds kUploadBudget{1500};
constexpr std::size_t kUploadSliceBytes = 256 * 1024;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

bool same(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

bool sameColor(const Color& a, const Color& b) {
    return channel(a.r) == channel(b.r) && channel(a.g) == channel(b.g) && channel(a.b) == channel(b.b) &&
           channel(a.a) == channel(b.a);
}

/// A texel count from a 0..1 coordinate, when it falls on a whole texel.
std::optional<int> wholeTexels(float uv, int size) {
    const float texels = uv * static_cast<float>(size);
    const float whole = std::round(texels);
    if (!same(texels, whole, kWholeTexel)) return std::nullopt;
    return static_cast<int>(whole);
}

bool isQuadRun(const int* indices, int indexCount) {
    if (indexCount % 6 != 0) return false;
    for (int i = 0; i < indexCount; i += 6) {
        const int b = indices[i];
        if (indices[i + 1] != b + 1 || indices[i + 2] != b + 2 || indices[i + 3] != b || indices[i + 4] != b + 2 ||
            indices[i + 5] != b + 3)
            return false;
    }
    return true;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, int gameWidth, int gameHeight)
    : renderer_(renderer), gameWidth_(gameWidth), gameHeight_(gameHeight) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int width, int height) {
    return offscreen(width, height, width, height);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int outputWidth, int outputHeight, int gameWidth,
                                                              int gameHeight) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend(gameWidth, gameHeight));
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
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
    b->software_ = true;
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    if (upload_.texture) SDL_DestroyTexture(upload_.texture);
    for (auto& [id, cached] : textures_) {
        SDL_DestroyTexture(cached.texture);
        if (cached.scaled) SDL_DestroyTexture(cached.scaled);
    }
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::begin(Color clear) {
    ++frame_;
    if (frame_ > 1) uploadAhead();  // the first frame shows as soon as it can
    int outputWidth = gameWidth_, outputHeight = gameHeight_;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
        outputWidth = gameWidth_;
        outputHeight = gameHeight_;
    }
    viewport_ = Viewport(outputWidth, outputHeight, gameWidth_, gameHeight_);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Clearing ignores the viewport: bars first, then the game's area, each a plain fill.
    const bool bars = viewport_.letterboxed();
    const Rgba8 fill = bars ? kBarColor : Rgba8{channel(clear.r), channel(clear.g), channel(clear.b), 255};
    pendingClear_ = fill;
    // In software, a first picture that covers the whole screen (a background) makes clearing moot.
    if (!software_ || bars) clearIfPending();
    const RectInt& a = viewport_.area();
    const SDL_Rect area{a.x, a.y, a.w, a.h};
    SDL_RenderSetViewport(renderer_, &area);
    clip_ = a;
    if (bars) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
    }
}

void SdlRenderBackend::clearIfPending() {
    if (!pendingClear_) return;
    SDL_SetRenderDrawColor(renderer_, pendingClear_->r, pendingClear_->g, pendingClear_->b, 255);
    SDL_RenderClear(renderer_);
    pendingClear_.reset();
}

Vec2 SdlRenderBackend::toOutput(Vec2 game) const { return game * viewport_.scale(); }

SdlRenderBackend::CachedTexture* SdlRenderBackend::gpuTexture(const Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it != textures_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second;
    }
    if (upload_.picture && upload_.picture->id() == texture.id()) {  // drawn before its upload ended
        while (uploadSlice(upload_)) {}
        return keepUploaded(upload_);
    }
    if (texture.image().empty()) return nullptr;
    SDL_Texture* t = makeTexture(texture);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, texture.image().data(), texture.width() * 4);
    return &(textures_[texture.id()] = {t, frame_, texture.opaque(), texture.content(), {}, texture.weak_from_this()});
}

SDL_Texture* SdlRenderBackend::makeTexture(const Texture& texture) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                       texture.height());
    if (!t) {
        Log::error("cannot make texture '" + texture.name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, texture.smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

/// Puts the pictures made ahead of play on the GPU within a small share of the frame. Only a
/// window's renderer takes them: an offscreen pass draws what it needs when it needs it.
void SdlRenderBackend::uploadAhead() {
    if (surface_) return;
    const auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < kUploadBudget) {
        if (!upload_.picture) {
            upload_ = {TextureUploads::take(), nullptr, 0};
            if (!upload_.picture) {
                if (uploadedAhead_ > 0) reportUploads();
                return;
            }
        }
        if (!uploadSlice(upload_)) keepUploaded(upload_);
    }
}

/// Logs a finished batch of uploads ahead. Memory the released pixels held goes back to the
/// system at once: without that the allocator keeps it for pixels that never come.
void SdlRenderBackend::reportUploads() {
    Log::info("[SdlRenderBackend] --> uploadAhead(): " + std::to_string(uploadedAhead_) + " pictures on the GPU (" +
              std::to_string(uploadedBytes_ >> 20) + " MB), " + std::to_string(released_) + " of them let their CPU pixels go");
    if (released_ > 0) returnFreedMemory();
    uploadedAhead_ = released_ = 0;
    uploadedBytes_ = 0;
}

/// Uploads the next slice of rows; false once every row is up (or the picture cannot be made).
bool SdlRenderBackend::uploadSlice(Upload& upload) {
    const Texture& picture = *upload.picture;
    if (textures_.count(picture.id()) || picture.width() <= 0 || picture.height() <= 0) return false;
    if (!upload.texture && !(upload.texture = makeTexture(picture))) return false;
    const Image& pixels = picture.image();
    const int rows = std::max(1, static_cast<int>(kUploadSliceBytes / (static_cast<std::size_t>(picture.width()) * 4)));
    const SDL_Rect slice{0, upload.rowsDone, picture.width(), std::min(rows, picture.height() - upload.rowsDone)};
    SDL_UpdateTexture(upload.texture, &slice, &pixels.at(0, slice.y), picture.width() * 4);
    upload.rowsDone += slice.h;
    return upload.rowsDone < picture.height();
}

/// Files a finished upload as kept for play. A hardware renderer holds its own copy of the
/// pixels, so the picture's are let go (painted again from the disk cache if ever needed).
SdlRenderBackend::CachedTexture* SdlRenderBackend::keepUploaded(Upload& upload) {
    const std::shared_ptr<const Texture> picture = std::move(upload.picture);
    SDL_Texture* made = upload.texture;
    upload = {};
    auto it = textures_.find(picture->id());
    if (it != textures_.end()) {
        if (made) SDL_DestroyTexture(made);  // drawn in a frame before it was offered
    } else if (made) {
        it = textures_.emplace(picture->id(), CachedTexture{made, frame_, picture->opaque(), picture->content(), {}, picture}).first;
    } else {
        return nullptr;
    }
    it->second.kept = picture;
    ++uploadedAhead_;
    uploadedBytes_ += static_cast<std::size_t>(picture->width()) * static_cast<std::size_t>(picture->height()) * 4;
    if (!software_ && picture->releasePixels()) ++released_;
    return &it->second;
}

void SdlRenderBackend::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    clearIfPending();
    if (isQuadRun(indices, indexCount) && indices[indexCount - 1] < vertexCount) {
        for (int i = 0; i < indexCount; i += 6) {
            const Vertex* v = vertices + indices[i];
            drawQuad(texture, {v[0], v[1], v[2], v[3]});
        }
        return;
    }
    CachedTexture* cached = texture ? gpuTexture(*texture) : nullptr;
    if (texture && !cached) return;
    vertexScratch_.resize(sizeof(SDL_Vertex) * static_cast<std::size_t>(vertexCount));
    auto* out = reinterpret_cast<SDL_Vertex*>(vertexScratch_.data());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = toOutput(v.position);
        out[i].position = {p.x, p.y};
        out[i].color = {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (cached) SDL_SetTextureBlendMode(cached->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, cached ? cached->texture : nullptr, out, vertexCount, indices, indexCount);
}

void SdlRenderBackend::drawQuad(const Texture* texture, const Vertex (&corners)[4]) {
    if (copyRect(texture, corners)) return;
    clearIfPending();
    if (blendTurned(texture, corners)) return;
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    CachedTexture* cached = texture ? gpuTexture(*texture) : nullptr;
    if (texture && !cached) return;
    SDL_Vertex out[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = corners[i];
        const Vec2 p = toOutput(v.position);
        out[i].position = {p.x, p.y};
        out[i].color = {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (cached) SDL_SetTextureBlendMode(cached->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, cached ? cached->texture : nullptr, out, 4, kIndices, 6);
}

/// An upright quad with one tint drawn as a plain copy (or fill): far cheaper than triangles in
/// software, and without the seams the triangle rasteriser leaves along the diagonal.
bool SdlRenderBackend::copyRect(const Texture* texture, const Vertex (&c)[4]) {
    const Vertex &bl = c[0], &br = c[1], &tr = c[2], &tl = c[3];
    if (!same(bl.position.y, br.position.y, kAligned) || !same(tl.position.y, tr.position.y, kAligned) ||
        !same(bl.position.x, tl.position.x, kAligned) || !same(br.position.x, tr.position.x, kAligned))
        return false;
    if (!sameColor(bl.color, br.color) || !sameColor(bl.color, tr.color) || !sameColor(bl.color, tl.color))
        return false;
    const Vec2 from = toOutput({std::min(bl.position.x, br.position.x), std::min(tl.position.y, bl.position.y)});
    const Vec2 to = toOutput({std::max(bl.position.x, br.position.x), std::max(tl.position.y, bl.position.y)});
    SDL_FRect dst{from.x, from.y, to.x - from.x, to.y - from.y};
    if (software_) {
        // The software renderer truncates each rect on its own; rounding the edges instead keeps
        // neighbouring pieces (a sliced frame) edge to edge, as the triangle rasteriser would.
        const float x = std::round(from.x), y = std::round(from.y);
        dst = {x, y, std::round(to.x) - x, std::round(to.y) - y};
    }
    if (dst.w <= 0.0f || dst.h <= 0.0f) return true;
    const Color& tint = bl.color;
    if (!texture) {
        clearIfPending();
        SDL_SetRenderDrawBlendMode(renderer_, channel(tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a));
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    if (!same(bl.uv.x, tl.uv.x, kWholeTexel) || !same(br.uv.x, tr.uv.x, kWholeTexel) ||
        !same(bl.uv.y, br.uv.y, kWholeTexel) || !same(tl.uv.y, tr.uv.y, kWholeTexel))
        return false;
    const auto u0 = wholeTexels(bl.uv.x, texture->width()), u1 = wholeTexels(br.uv.x, texture->width());
    const auto vTop = wholeTexels(tl.uv.y, texture->height()), vBottom = wholeTexels(bl.uv.y, texture->height());
    if (!u0 || !u1 || !vTop || !vBottom) return false;
    CachedTexture* cached = gpuTexture(*texture);
    if (!cached) return true;
    // A span of no texels (the centre of a frame whose borders meet) stretches the texel line at
    // that edge, as the triangle rasteriser does.
    const auto span = [](int a, int b, int size, int& start, int& length) {
        start = std::min(std::min(a, b), size - 1);
        length = std::max(1, std::abs(b - a));
    };
    SDL_Rect src{};
    span(*u0, *u1, texture->width(), src.x, src.w);
    span(*vTop, *vBottom, texture->height(), src.y, src.h);
    int flip = SDL_FLIP_NONE;
    if ((br.position.x - bl.position.x) * static_cast<float>(*u1 - *u0) < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
    if ((bl.position.y - tl.position.y) * static_cast<float>(*vBottom - *vTop) < 0.0f) flip |= SDL_FLIP_VERTICAL;
    const bool opaque = cached->opaque && channel(tint.a) == 255;
    const RectInt& area = viewport_.area();
    const bool coversAll = opaque && clip_ == area && dst.x <= 0.0f && dst.y <= 0.0f &&
                           dst.x + dst.w >= static_cast<float>(area.w) && dst.y + dst.h >= static_cast<float>(area.h);
    if (coversAll) pendingClear_.reset();
    clearIfPending();
    if (software_ && !opaque &&
        blendCopy(*texture, {src.x, src.y, src.w, src.h},
                  {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)},
                  flip, tint))
        return true;
    SDL_Texture* drawn = cached->texture;
    SDL_Rect picked = src;
    const bool wholeTexture = src.x == 0 && src.y == 0 && src.w == texture->width() && src.h == texture->height();
    if (software_ && opaque && wholeTexture && (static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h)) {
        if (SDL_Texture* scaled = prescaled(*texture, *cached, static_cast<int>(dst.w), static_cast<int>(dst.h))) {
            drawn = scaled;
            picked = {0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
        }
    }
    SDL_SetTextureBlendMode(drawn, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(drawn, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(drawn, channel(tint.a));
    SDL_RenderCopyExF(renderer_, drawn, &picked, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

/// Stretching a whole-screen picture costs the software renderer more than the rest of the frame;
/// an opaque one (a background) is scaled once to the size it is drawn at and then copied.
SDL_Texture* SdlRenderBackend::prescaled(const Texture& texture, CachedTexture& cached, int width, int height) {
    if (cached.scaled && cached.scaledWidth == width && cached.scaledHeight == height) return cached.scaled;
    if (cached.scaled) SDL_DestroyTexture(cached.scaled);
    cached.scaled = nullptr;
    const Image& image = texture.image();
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Image::Pixel*>(image.data()), image.width(),
                                                             image.height(), 32, image.width() * 4,
                                                             SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (source && target &&
        (texture.smooth() ? SDL_SoftStretchLinear(source, nullptr, target, nullptr)
                          : SDL_SoftStretch(source, nullptr, target, nullptr)) == 0) {
        cached.scaled = SDL_CreateTextureFromSurface(renderer_, target);
        cached.scaledWidth = width;
        cached.scaledHeight = height;
    }
    if (source) SDL_FreeSurface(source);
    if (target) SDL_FreeSurface(target);
    return cached.scaled;
}

/// The pixels a software renderer draws into, when they can be written directly: what is queued
/// lands first. A software window draws into the window's surface, the offscreen renderer into its own.
std::optional<PixelTarget> SdlRenderBackend::softwareTarget() {
    SDL_RenderFlush(renderer_);
    SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
    SDL_Surface* drawn = surface_ ? surface_ : (window ? SDL_GetWindowSurface(window) : nullptr);
    const auto byteOf = [](Uint32 mask, Uint8 shift) { return mask ? static_cast<int>(shift / 8) : -1; };
    const SDL_PixelFormat* f = drawn ? drawn->format : nullptr;
    if (!f || SDL_MUSTLOCK(drawn) || f->BytesPerPixel != 4 || f->Rshift % 8 || f->Gshift % 8 || f->Bshift % 8 ||
        f->Ashift % 8 || SDL_BYTEORDER != SDL_LIL_ENDIAN)
        return std::nullopt;
    const RectInt clip{clip_.x, clip_.y, std::min(clip_.w, drawn->w - clip_.x), std::min(clip_.h, drawn->h - clip_.y)};
    return PixelTarget{static_cast<std::uint8_t*>(drawn->pixels), drawn->pitch, clip, byteOf(f->Rmask, f->Rshift),
                       byteOf(f->Gmask, f->Gshift), byteOf(f->Bmask, f->Bshift), byteOf(f->Amask, f->Ashift)};
}

/// A turned, evenly tinted picture in software: blended straight into the target's pixels, far
/// cheaper than the software renderer's generic triangles.
bool SdlRenderBackend::blendTurned(const Texture* texture, const Vertex (&c)[4]) {
    if (!software_ || !texture) return false;
    if (!sameColor(c[0].color, c[1].color) || !sameColor(c[0].color, c[2].color) || !sameColor(c[0].color, c[3].color))
        return false;
    const std::optional<PixelTarget> target = softwareTarget();
    if (!target) return false;
    const Vec2 origin{static_cast<float>(viewport_.area().x), static_cast<float>(viewport_.area().y)};
    const Vec2 corners[4] = {origin + toOutput(c[0].position), origin + toOutput(c[1].position),
                             origin + toOutput(c[2].position), origin + toOutput(c[3].position)};
    const Vec2 uv[4] = {c[0].uv, c[1].uv, c[2].uv, c[3].uv};
    const Color& t = c[0].color;
    if (channel(t.a) == 0) return true;
    const CachedTexture* cached = gpuTexture(*texture);
    if (!cached) return true;
    const TintedPicture& tinted = tintedPictures_.get(*texture, {channel(t.r), channel(t.g), channel(t.b), 255}, *target);
    return blendTurnedQuad(*target, tinted, corners, uv, channel(t.a), &cached->content);
}

/// An upright copy that blends, in software: `source` scaled once to the size drawn at (filtered
/// as the renderer would), then blended 1:1 into the surface. The software renderer would scale
/// into a fresh surface and blend it at every draw. A picture grown to a size that does not hold
/// from one draw to the next (a spreading ring) is sampled at the nearest texel instead, as
/// turned pictures are.
bool SdlRenderBackend::blendCopy(const Texture& texture, const RectInt& source, const RectInt& to, int flip,
                                 const Color& tint) {
    if (channel(tint.a) == 0) return true;
    const std::optional<PixelTarget> target = softwareTarget();
    if (!target) return false;
    const Rgba8 colour{channel(tint.r), channel(tint.g), channel(tint.b), 255};
    // Shrunk, the nearest texels would flicker along every edge: shrunk copies are small, and
    // always filtered.
    const bool sameSize = source.w == to.w && source.h == to.h;
    const bool shrunk = to.w < source.w || to.h < source.h;
    const TintedPicture* scaled =
        sameSize ? nullptr
        : shrunk ? &tintedPictures_.get(texture, source, to.w, to.h, colour, *target)
                 : tintedPictures_.scaledIfSteady(texture, source, to.w, to.h, colour, *target);
    const TintedPicture& picture = scaled ? *scaled : tintedPictures_.get(texture, source, source.w, source.h, colour, *target);
    const float left = static_cast<float>(viewport_.area().x + to.x), top = static_cast<float>(viewport_.area().y + to.y);
    const float right = left + static_cast<float>(to.w), bottom = top + static_cast<float>(to.h);
    const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    const float u0 = (flip & SDL_FLIP_HORIZONTAL) ? 1.0f : 0.0f, v0 = (flip & SDL_FLIP_VERTICAL) ? 1.0f : 0.0f;
    const Vec2 uv[4] = {{u0, 1.0f - v0}, {1.0f - u0, 1.0f - v0}, {1.0f - u0, v0}, {u0, v0}};
    return blendTurnedQuad(*target, picture, corners, uv, channel(tint.a));
}

/// `source` of `picture` scaled to width x height: bilinear for a smooth picture, nearest otherwise.
Image SdlRenderBackend::stretched(const Texture& picture, const RectInt& source, int width, int height) {
    Image out(width, height);
    const Image& image = picture.image();
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Image::Pixel*>(image.data()), image.width(),
                                                           image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect part{source.x, source.y, source.w, source.h};
    if (from && into) {
        if ((picture.smooth() ? SDL_SoftStretchLinear(from, &part, into, nullptr) : SDL_SoftStretch(from, &part, into, nullptr)) != 0)
            Log::error("cannot scale '" + picture.name() + "': " + SDL_GetError());
    }
    if (from) SDL_FreeSurface(from);
    if (into) SDL_FreeSurface(into);
    return out;
}

void SdlRenderBackend::setClip(std::optional<RectInt> clip) {
    clip_ = viewport_.area();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Vec2 from = toOutput({static_cast<float>(clip->x), static_cast<float>(clip->y)});
    const Vec2 to = toOutput({static_cast<float>(clip->x + std::max(0, clip->w)),
                              static_cast<float>(clip->y + std::max(0, clip->h))});
    const int x = static_cast<int>(std::floor(from.x)), y = static_cast<int>(std::floor(from.y));
    const SDL_Rect r{x, y, static_cast<int>(std::ceil(to.x)) - x, static_cast<int>(std::ceil(to.y)) - y};
    SDL_RenderSetClipRect(renderer_, &r);
    const RectInt& a = viewport_.area();
    const int left = std::max(a.x, a.x + r.x), top = std::max(a.y, a.y + r.y);
    const int right = std::min(a.x + a.w, a.x + r.x + r.w), bottom = std::min(a.y + a.h, a.y + r.y + r.h);
    clip_ = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void SdlRenderBackend::end() {
    clearIfPending();
    if (!surface_) SDL_RenderPresent(renderer_);
    dropStaleTextures();
}

void SdlRenderBackend::dropStaleTextures() {
    if (frame_ % 60 != 0) return;
    std::erase_if(textures_, [this](auto& entry) {
        const CachedTexture& cached = entry.second;
        const bool keptForPlay = !cached.kept.expired();
        const std::weak_ptr<const Texture> none;
        const bool hadOwner = cached.owner.owner_before(none) || none.owner_before(cached.owner);
        const bool gone = hadOwner && cached.owner.expired();
        if (!gone && (keptForPlay || frame_ - cached.lastUsedFrame < kTextureIdleFrames)) return false;
        SDL_DestroyTexture(entry.second.texture);
        if (entry.second.scaled) SDL_DestroyTexture(entry.second.scaled);
        return true;
    });
}

bool SdlRenderBackend::readPixels(Image& out) {
    clearIfPending();
    if (!surface_) return false;  // a window's pixels are scaled to its size; screenshots come from an offscreen pass
    out = imageFromSurface(surface_);
    return !out.empty();
}

}  // namespace engine
