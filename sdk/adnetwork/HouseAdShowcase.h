#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/HouseAdInventory.h"
#include "sdk/adnetwork/HouseAdLayout.h"

namespace engine {
class Font;
class RenderContext;
class Texture;
struct Sprite;
}  // namespace engine

namespace sdk::adnetwork {

/// What the showcase draws at one moment of an ad's clock.
struct HouseAdMoment {
    AdKind kind = AdKind::Rewarded;
    double clock = 0.0;
    float progress = 0.0f;
    int secondsLeft = 0;
    bool closable = false;
    double closeShownFor = -1.0;  // seconds since the close button appeared; negative before
    bool playedToEnd = false;
    bool closePressed = false;
};

/// Draws a house ad from its inventory: the pictures are loaded once, the texts rasterised on
/// first use and kept, so a frame only copies what is already made.
class HouseAdShowcase {
public:
    explicit HouseAdShowcase(HouseAdInventory inventory);
    ~HouseAdShowcase();

    void draw(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);

private:
    const engine::Texture* text(const std::string& line, float referenceSize, const HouseAdLayout& layout);
    void drawText(engine::RenderContext& context, const std::string& line, float referenceSize, engine::Vec2 centre,
                  const HouseAdLayout& layout, float alpha = 1.0f);
    void drawCloseButton(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);
    void drawCountdown(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);
    void drawProgressBar(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);

    HouseAdInventory inventory_;
    std::shared_ptr<engine::Font> font_;
    std::map<std::pair<std::string, int>, std::shared_ptr<const engine::Texture>> texts_;
};

}  // namespace sdk::adnetwork
