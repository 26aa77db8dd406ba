#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// Draws through an SDL renderer: the window's (hardware where available) or a software renderer
/// on an offscreen surface, which gives headless screenshots the same picture the window shows.
class SdlRenderBackend final : public RenderBackend {
public:
    /// Draws into `renderer`, which the caller owns; the game's screen is `width` x `height`.
    SdlRenderBackend(SDL_Renderer* renderer, int width, int height);
    /// An offscreen software renderer of its own, `width` x `height` pixels.
    static std::unique_ptr<SdlRenderBackend> offscreen(int width, int height);
    ~SdlRenderBackend() override;

    bool drawsPixels() const override { return true; }
    void begin(Color clear) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void setClip(std::optional<RectInt> clip) override;
    void end() override;
    bool readPixels(Image& out) override;

private:
    SdlRenderBackend() = default;
    SDL_Texture* gpuTexture(const Texture& texture);
    void dropStaleTextures();

    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsedFrame = 0;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    bool ownsRenderer_ = false;
    int width_ = 0;
    int height_ = 0;
    std::int64_t frame_ = 0;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::vector<char> vertexScratch_;
};

}  // namespace engine
