#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "sdk/adnetwork/HouseAdInventory.h"
#include "sdk/adnetwork/HouseAdLayout.h"

namespace engine {
class RenderContext;
struct Sprite;
}  // namespace engine

namespace sdk::adnetwork {

class HouseAdTexts;

/// The moving part of the house ad: slides of the game's scenery, each with a cannon rolling in,
/// firing up at bouncing balls and rolling out while the next scenery fades in. Everything is a
/// function of the ad's clock, so a frame draws without remembering anything.
class HouseAdSlides {
public:
    static constexpr double kSlideSeconds = 3.0;
    static constexpr double kFadeSeconds = 0.5;

    HouseAdSlides(const HouseAdInventory& inventory, HouseAdTexts& texts);
    ~HouseAdSlides();

    bool empty() const { return slides_.empty(); }
    std::size_t count() const { return slides_.size(); }
    /// The slide on screen at `clock` (the one fading in counts from its first fading frame).
    std::size_t slideAt(double clock) const;
    void draw(engine::RenderContext& context, const HouseAdLayout& layout, double clock);
    const std::string& caption(std::size_t slide) const;

private:
    struct Part {
        std::shared_ptr<engine::Sprite> sprite;
        HouseAdCannonPart placement;
    };
    struct Slide {
        std::shared_ptr<engine::Sprite> background;
        std::vector<Part> cannon;
        float muzzleHeight = 1.0f;
        std::shared_ptr<engine::Sprite> bullet;
        std::string caption;
    };

    void drawScenery(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide, float alpha) const;
    void drawBalls(engine::RenderContext& context, const HouseAdLayout& layout, std::size_t index, double shownFor,
                   float alpha);
    void drawShots(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide, double shownFor) const;
    void drawCannon(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide, double shownFor) const;

    std::vector<Slide> slides_;
    std::vector<std::shared_ptr<engine::Sprite>> balls_;
    std::vector<std::shared_ptr<engine::Sprite>> faces_;
    std::vector<engine::Color> tints_;
    HouseAdTexts& texts_;
};

}  // namespace sdk::adnetwork
