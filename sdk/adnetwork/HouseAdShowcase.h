#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/HouseAdInventory.h"
#include "sdk/adnetwork/HouseAdLayout.h"
#include "sdk/adnetwork/HouseAdSlides.h"
#include "sdk/adnetwork/HouseAdTexts.h"

namespace engine {
class RenderContext;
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

/// Draws a house ad from its inventory: the slides of the game, the title, the caption of each
/// slide, the call to action, the progress bar, the countdown and the close button, and the end
/// card once a video has played. The pictures are loaded once and the texts made on first use.
/// A piece whose picture the inventory lacks is drawn plain, so an ad always shows its controls.
class HouseAdShowcase {
public:
    explicit HouseAdShowcase(HouseAdInventory inventory);
    ~HouseAdShowcase();

    void draw(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);

private:
    struct Art {
        std::shared_ptr<engine::Sprite> logo, captionRibbon, callToAction, closeButton, countdownBadge, closePill,
            barTrack, barFill, adBadge, endBackdrop, endRays;
    };

    void drawBadge(engine::RenderContext& context, const HouseAdLayout& layout);
    void drawTitle(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment,
                   float ending);
    void drawCaption(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment,
                     float ending);
    void drawEndCard(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment,
                     float ending);
    void drawCallToAction(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);
    void drawProgressBar(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);
    void drawCountdown(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);
    void drawCloseButton(engine::RenderContext& context, const HouseAdLayout& layout, const HouseAdMoment& moment);
    /// A painted piece at its own size (painted on the reference canvas) centred on `centre`.
    bool drawPiece(engine::RenderContext& context, const std::shared_ptr<engine::Sprite>& piece, engine::Vec2 centre,
                   const HouseAdLayout& layout, float scale = 1.0f, float alpha = 1.0f);

    HouseAdInventory inventory_;
    HouseAdTexts texts_;
    HouseAdSlides slides_;
    Art art_;
};

}  // namespace sdk::adnetwork
