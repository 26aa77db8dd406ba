#pragma once
#include <memory>
#include <optional>
#include <span>

#include "engine/input/Input.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/adnetwork/AdOverlay.h"

namespace adnetwork_test {

/// A plain overlay with the house ad's rules and nothing drawn: a rewarded one has played to its
/// end after its length, an interstitial can be closed after its skip time, and a tap on its
/// close button (the centre of the screen) closes it.
class FakeAdOverlay final : public sdk::adnetwork::AdOverlay {
public:
    static constexpr engine::Vec2 kCloseButton{360, 640};

    FakeAdOverlay(sdk::adnetwork::AdKind kind, const sdk::adnetwork::AdOverlayTiming& timing)
        : kind_(kind),
          closableAfter_(kind == sdk::adnetwork::AdKind::Rewarded ? timing.rewardedSeconds : timing.interstitialSkipSeconds) {}

    void frame(float deltaSeconds, std::span<const engine::PointerEvent> events) override {
        clock_ += deltaSeconds;
        for (const engine::PointerEvent& e : events)
            if (e.kind == engine::PointerEvent::Kind::Release && closeButton() &&
                (e.position - kCloseButton).length() < 40.0f)
                closed_ = true;
    }
    void draw(engine::RenderContext&) override {}
    bool closed() const override { return closed_; }
    sdk::adnetwork::AdKind kind() const override { return kind_; }
    bool playedToEnd() const override { return kind_ == sdk::adnetwork::AdKind::Rewarded && clock_ >= closableAfter_; }
    std::optional<engine::Vec2> closeButton() const override {
        if (clock_ < closableAfter_) return std::nullopt;
        return kCloseButton;
    }
    double clock() const { return clock_; }

private:
    sdk::adnetwork::AdKind kind_;
    double closableAfter_;
    double clock_ = 0.0;
    bool closed_ = false;
};

inline sdk::adnetwork::AdNetwork::OverlayFactory fakeOverlays() {
    return [](sdk::adnetwork::AdKind kind, const sdk::adnetwork::AdOverlayTiming& timing) {
        return std::make_shared<FakeAdOverlay>(kind, timing);
    };
}

}  // namespace adnetwork_test
