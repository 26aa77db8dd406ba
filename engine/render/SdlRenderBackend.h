#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/TintedPictures.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// Draws through an SDL renderer: the window's (hardware where available) or a software renderer
/// on an offscreen surface, which gives headless screenshots the same picture the window shows.
/// The game's screen sits in the largest centred area of its own shape in the output; the rest
/// of the output is plain bars of kBarColor.
class SdlRenderBackend final : public RenderBackend {
public:
    static constexpr Rgba8 kBarColor{12, 13, 18, 255};

    /// Draws into `renderer`, which the caller owns; the game's screen is `gameWidth` x `gameHeight`.
    SdlRenderBackend(SDL_Renderer* renderer, int gameWidth, int gameHeight);
    /// An offscreen software renderer of its own, `width` x `height` pixels, all of it the game's.
    static std::unique_ptr<SdlRenderBackend> offscreen(int width, int height);
    /// An offscreen software renderer of `outputWidth` x `outputHeight` pixels holding a game
    /// screen of `gameWidth` x `gameHeight` between bars.
    static std::unique_ptr<SdlRenderBackend> offscreen(int outputWidth, int outputHeight, int gameWidth,
                                                       int gameHeight);
    ~SdlRenderBackend() override;

    bool drawsPixels() const override { return true; }
    void begin(Color clear) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void drawQuad(const Texture* texture, const Vertex (&corners)[4]) override;
    void setClip(std::optional<RectInt> clip) override;
    void end() override;
    bool readPixels(Image& out) override;

    /// Where the game's screen was drawn in the output, as of the last begin().
    const Viewport& viewport() const { return viewport_; }

private:
    SdlRenderBackend(int gameWidth, int gameHeight) : gameWidth_(gameWidth), gameHeight_(gameHeight) {}
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsedFrame = 0;
        bool opaque = false;
        RectInt content;  // texels that are not fully clear
        // Made ahead for play: kept while the picture lives, however long it goes undrawn.
        std::weak_ptr<const Texture> kept;
        // The picture when it is shared: its GPU copy goes as soon as the picture does.
        std::weak_ptr<const Texture> owner;
        // Software only: an opaque picture scaled once to the size it is drawn at.
        SDL_Texture* scaled = nullptr;
        int scaledWidth = 0, scaledHeight = 0;
    };
    /// A picture being put on the GPU ahead of play, a slice of rows per step.
    struct Upload {
        std::shared_ptr<const Texture> picture;
        SDL_Texture* texture = nullptr;
        int rowsDone = 0;
    };
    CachedTexture* gpuTexture(const Texture& texture);
    SDL_Texture* makeTexture(const Texture& texture);
    void uploadAhead();
    bool uploadSlice(Upload& upload);
    CachedTexture* keepUploaded(Upload& upload);
    void reportUploads();
    SDL_Texture* prescaled(const Texture& texture, CachedTexture& cached, int width, int height);
    bool copyRect(const Texture* texture, const Vertex (&corners)[4]);
    bool blendTurned(const Texture* texture, const Vertex (&corners)[4]);
    bool blendCopy(const Texture& texture, const RectInt& source, const RectInt& to, int flip, const Color& tint);
    std::optional<PixelTarget> softwareTarget();
    static Image stretched(const Texture& picture, const RectInt& source, int width, int height);
    void dropStaleTextures();
    Vec2 toOutput(Vec2 game) const;
    void clearIfPending();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    bool ownsRenderer_ = false;
    bool software_ = false;
    int gameWidth_ = 0;
    int gameHeight_ = 0;
    Viewport viewport_{1, 1, 1, 1};
    RectInt clip_;  // output pixels drawing is limited to
    std::optional<Rgba8> pendingClear_;  // the frame's clear, until something is drawn
    std::int64_t frame_ = 0;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    Upload upload_;
    int uploadedAhead_ = 0;  // since the last report
    int released_ = 0;
    std::size_t uploadedBytes_ = 0;
    std::vector<char> vertexScratch_;
    TintedPictures tintedPictures_{stretched};  // software only: what is blended straight into the surface
};

}  // namespace engine
