#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/TurnedQuad.h"

namespace engine {

/// The tinted copies of the pictures a software renderer blends, one per picture, part of it,
/// size drawn at, tint colour and target layout, made on first use and kept while drawn. The least
/// recently used go once the copies pass the budget, and any whose picture is gone: a tint or a
/// size that changes every frame costs a copy per frame, never memory.
class TintedPictures {
public:
    /// Scales `source` of `picture` to width x height (as the renderer filters the picture).
    using Stretch = std::function<Image(const Texture& picture, const RectInt& source, int width, int height)>;

    explicit TintedPictures(Stretch stretch, std::size_t budgetBytes = std::size_t{24} << 20)
        : stretch_(std::move(stretch)), budget_(budgetBytes) {}

    /// `texture` tinted by the colour of `tint` for `layout`; valid until the next call.
    const TintedPicture& get(const Texture& texture, Rgba8 tint, const PixelTarget& layout);
    /// `source` of `texture` scaled to `width` x `height` and tinted likewise.
    const TintedPicture& get(const Texture& texture, const RectInt& source, int width, int height, Rgba8 tint,
                             const PixelTarget& layout);
    /// The scaled copy when `source` of `texture` is drawn at the size it was drawn at the last
    /// time, else null (and the size is remembered). A size that changes at every draw (a growing
    /// ring, puffs of many sizes) is then sampled from the picture itself, not scaled at each draw.
    const TintedPicture* scaledIfSteady(const Texture& texture, const RectInt& source, int width, int height,
                                        Rgba8 tint, const PixelTarget& layout);
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::uint64_t id;
        RectInt source;
        int width, height;
        Rgba8 tint;
        int red, green, blue, coverage;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Texture> owner;
        TintedPicture picture;
        std::uint64_t lastUse;
    };
    void makeRoom(std::size_t needed);

    Stretch stretch_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, std::pair<int, int>, KeyHash> lastSizes_;  // keyed with no size
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
