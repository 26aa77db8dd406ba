/*
 * Caches tinted, and where needed cropped or scaled, copies of textures. A lookup builds a key
 * from the texture's id, source part, drawn size, tint and channel layout; a hit only refreshes
 * its last use, while a miss makes room first and then builds and stores the copy. The use counter
 * orders evictions, and the byte total must change with every entry added or dropped.
 */
#include "engine/render/TintedPictures.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kMostCopies = 512;  // keeps eviction scans short when sizes churn

// Sides round up to whole 4 x 4 tiles, as when the copy is built: 5 x 4 texels take 2 x 1 tiles.
std::size_t tiledBytes(int width, int height) {
    return static_cast<std::size_t>((width + 3) / 4) * static_cast<std::size_t>((height + 3) / 4) *
           sizeof(TintedPicture::Tile);
}

Image part(const Image& picture, const RectInt& source) {
    Image out(source.w, source.h);
    for (int y = 0; y < source.h; ++y)
        for (int x = 0; x < source.w; ++x) out.at(x, y) = picture.at(source.x + x, source.y + y);
    return out;
}

}  // namespace

std::size_t TintedPictures::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.id);
    const auto mix = [&h](std::uint64_t v) { h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    // Going through 32 bits unsigned keeps a negative y from sign-extending over the half that
    // holds x.
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.source.x)) << 32 | static_cast<std::uint32_t>(k.source.y));
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.source.w)) << 32 | static_cast<std::uint32_t>(k.source.h));
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width)) << 32 | static_cast<std::uint32_t>(k.height));
    mix(std::uint64_t{k.tint.r} << 16 | std::uint64_t{k.tint.g} << 8 | k.tint.b);
    mix(static_cast<std::uint64_t>(k.red << 12 | k.green << 8 | k.blue << 4 | k.coverage));
    return h;
}

const TintedPicture& TintedPictures::get(const Texture& texture, Rgba8 tint, const PixelTarget& layout) {
    return get(texture, {0, 0, texture.width(), texture.height()}, texture.width(), texture.height(), tint, layout);
}

const TintedPicture& TintedPictures::get(const Texture& texture, const RectInt& source, int width, int height,
                                         Rgba8 tint, const PixelTarget& layout) {
    tint.a = 255;  // the alpha is applied when drawn, so a fade reuses the copy
    ++uses_;
    const Key key{texture.id(), source, width, height, tint, layout.red, layout.green, layout.blue, layout.coverageByte()};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = uses_;
        return it->second.picture;
    }
    // Done before the new copy is stored, so eviction cannot take the entry about to be returned.
    // It may drop copies that earlier calls returned.
    makeRoom(tiledBytes(width, height));
    // The whole picture at its own size is tinted straight from its pixels, a part at its own size
    // is only cropped, and anything else goes through stretch_.
    const bool whole = source == RectInt{0, 0, texture.width(), texture.height()};
    const bool sameSize = source.w == width && source.h == height;
    TintedPicture picture =
        whole && sameSize
            ? TintedPicture::of(texture.image(), tint, layout)
            : TintedPicture::of(sameSize ? part(texture.image(), source) : stretch_(texture, source, width, height),
                                tint, layout);
    bytes_ += picture.byteSize();
    return entries_.emplace(key, Entry{texture.weak_from_this(), std::move(picture), uses_}).first->second.picture;
}

// A copy is made at the second draw in a row of one size: 40 x 40 gives null, 40 x 40 again makes
// the copy, and a third finds it above. A change to 41 x 41 gives null and restarts the count,
// though a 40 x 40 copy still cached is returned at once.
const TintedPicture* TintedPictures::scaledIfSteady(const Texture& texture, const RectInt& source, int width,
                                                    int height, Rgba8 tint, const PixelTarget& layout) {
    tint.a = 255;
    const Key sized{texture.id(), source, width, height, tint, layout.red, layout.green, layout.blue, layout.coverageByte()};
    if (auto it = entries_.find(sized); it != entries_.end()) {
        it->second.lastUse = ++uses_;
        return &it->second.picture;
    }
    Key unsized = sized;
    // Size zero stands for any size, so all sizes of one part, tint and layout share a single
    // record.
    unsized.width = unsized.height = 0;
    if (lastSizes_.size() >= kMostCopies) lastSizes_.clear();  // forgetting costs a draw sampled directly
    // On a first sighting this stores the current size, so the comparison below would match;
    // `first` keeps that from counting as steady.
    auto [last, first] = lastSizes_.try_emplace(unsized, width, height);
    const bool steady = !first && last->second == std::pair{width, height};
    last->second = {width, height};
    return steady ? &get(texture, source, width, height, tint, layout) : nullptr;
}

/// Drops the copies of pictures that are gone, then the least recently used until `needed` fits.
void TintedPictures::makeRoom(std::size_t needed) {
    const std::weak_ptr<const Texture> none;
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& e = item.second;
        // expired() is also true for a weak pointer that never had an owner, as with a texture not
        // held by a shared_ptr. Ordering against an empty pointer tells the two apart, and such
        // copies leave only by the eviction below.
        const bool shared = e.owner.owner_before(none) || none.owner_before(e.owner);
        if (!shared || !e.owner.expired()) return false;
        bytes_ -= e.picture.byteSize();
        return true;
    });
    // Stops at an empty cache, so a copy larger than the whole budget is still made and kept until
    // a later miss. With a budget of 24, 23 held and 2 needed, the oldest copies go until at most
    // 22 remain.
    while (!entries_.empty() && (bytes_ + needed > budget_ || entries_.size() >= kMostCopies)) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        bytes_ -= oldest->second.picture.byteSize();
        entries_.erase(oldest);
    }
}

}  // namespace engine
