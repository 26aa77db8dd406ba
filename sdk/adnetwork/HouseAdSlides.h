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
    /// The slides go round when `loops`; otherwise (a video) the last one stays to the end.
    void draw(engine::RenderContext& context, const HouseAdLayout& layout, double clock, bool loops);
    /// The slide on screen at `clock` (one fading in counts from its first fading frame) and
    /// how long it has been on screen.
    std::size_t slideAt(double clock, bool loops) const;
    double slideShownFor(double clock, bool loops) const;
    const std::string& caption(std::size_t slide) const;
    /// The first slides' cannons side by side, popping up one after another `since` seconds in.
    void drawLineup(engine::RenderContext& context, const HouseAdLayout& layout, double since) const;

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

    struct Place {
        std::size_t slide;
        double shownFor;  // seconds since the slide's own time began
        bool leaves;      // the next slide follows it
    };
    Place placeAt(double clock, bool loops) const;
    void drawScenery(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide,
                     float alpha) const;
    void drawBalls(engine::RenderContext& context, const HouseAdLayout& layout, double clock);
    void drawShots(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide, double shownFor,
                   bool leaves) const;
    void drawCannon(engine::RenderContext& context, const HouseAdLayout& layout, const Slide& slide, double shownFor,
                    bool leaves) const;
    struct CannonPose {
        engine::Vec2 ground;  // game pixels of the cannon's bottom centre
        float unitPixels;     // game pixels per cannon unit
        float rolled;         // game pixels rolled sideways, which turns the wheels
        double sinceShot;     // negative: holding fire
        double breathClock;
    };
    void drawCannonPose(engine::RenderContext& context, const Slide& slide, const CannonPose& pose) const;

    std::vector<Slide> slides_;
    std::vector<std::shared_ptr<engine::Sprite>> balls_;
    std::vector<std::shared_ptr<engine::Sprite>> faces_;
    std::vector<engine::Color> tints_;
    HouseAdTexts& texts_;
};

}  // namespace sdk::adnetwork
