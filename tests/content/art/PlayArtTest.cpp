/*
 * Checks the backgrounds, balls, coins and bullets by loading the registered sprites and measuring
 * their pixels. registerPlayArt runs once for the suite, before a path is looked up. average
 * reduces a picture to its mean colour and coverage, and the tests use that to tell pictures apart
 * and to rank the backgrounds by brightness. The disc tests sample single pixels instead, placed
 * relative to the picture's centre.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/PlayArt.h"
#include "content/kit/paint/Sprites.h"

namespace {

using namespace content::art;
using namespace content::kit::paint;

class PlayArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerPlayArt(); }

    // Throws on a missing sprite, so a test stops with the path in the message. The reference
    // outlives the local s, so it relies on the texture being held elsewhere.
    static const engine::Image& picture(const std::string& path) {
        const auto s = sprite(path);
        if (!s) throw std::runtime_error("no sprite at " + path);
        return s->texture->image();
    }
};

struct Average {
    float r = 0, g = 0, b = 0, coverage = 0;
    // The Rec. 709 weights, in which green counts most: pure green gives 0.7152 and pure blue
    // 0.0722.
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    // Coverage counts as a fourth axis, so pictures of the same colour but different extent still
    // differ: coverages of 0.10 and 0.16 alone give a distance of 0.06.
    float distanceTo(const Average& o) const {
        return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b) +
                         (coverage - o.coverage) * (coverage - o.coverage));
    }
};

/// Mean colour weighted by alpha (0..1 channels) and the mean alpha.
Average average(const engine::Image& image) {
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const engine::Rgba8 p = image.at(x, y);
            // Clear pixels add nothing to the colour sums, whatever colour they hold; they only
            // lower the coverage.
            r += p.r * p.a;
            g += p.g * p.a;
            b += p.b * p.a;
            a += p.a;
        }
    // A picture with no visible pixel would divide by zero below, so it yields zeros.
    if (a == 0) return {};
    const double pixels = static_cast<double>(image.width()) * image.height();
    return {static_cast<float>(r / a / 255), static_cast<float>(g / a / 255), static_cast<float>(b / a / 255),
            static_cast<float>(a / pixels / 255)};
}

// Backgrounds and bullets are numbered from 0, balls and coins from 1, hence the different loop
// bounds.
std::vector<std::string> allPaths() {
    std::vector<std::string> paths;
    for (int i = 0; i < kBackgroundCount; ++i) paths.push_back(backgroundSpritePath(i));
    for (int i = 1; i <= kBallPictureCount; ++i) paths.push_back(ballSpritePath(i));
    for (int i = 1; i <= kCoinPictureCount; ++i) paths.push_back(coinSpritePath(i));
    for (int i = 0; i < kBulletSpriteCount; ++i) paths.push_back(bulletSpritePath(i));
    return paths;
}

TEST_F(PlayArt, EveryPictureLoadsCentredAtItsWorldSize) {
    struct Case {
        std::string path;
        engine::Vec2 worldSize;
    };
    // Backgrounds are drawn enlarged by kBackgroundShownScale, so the sprite is smaller by that
    // factor and ends up 10 units high on screen.
    const float backgroundHeight = 10.0f / kBackgroundShownScale;
    const float discSide = static_cast<float>(kDiscSpriteSize) / 256.0f;
    // The paths are written out rather than built with the path functions, so a change in those
    // can't hide a renamed picture. Note the spelling: coins are under GamePlay, balls and bullets
    // under Gameplay.
    const std::vector<Case> cases{
        {"Images/Backgrounds/bg_0", {kPlayViewWidth / kBackgroundShownScale, backgroundHeight}},
        {"Images/Backgrounds/bg_" + std::to_string(kBackgroundCount - 1),
         {kPlayViewWidth / kBackgroundShownScale, backgroundHeight}},
        {"Images/Gameplay/Ball/ball_1", {discSide, discSide}},
        {"Images/Gameplay/Ball/ball_4", {discSide, discSide}},
        {"Images/GamePlay/coin1", {discSide, discSide}},
        {"Images/GamePlay/coin4", {discSide, discSide}},
        {"Images/Gameplay/Bullet/bullet_0", {0.375f, 0.75f}},
        {"Images/Gameplay/Bullet/bullet_10", {0.375f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto s = sprite(c.path);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->worldSize().x, c.worldSize.x, 1e-3f);
        EXPECT_NEAR(s->worldSize().y, c.worldSize.y, 2e-3f);
    }
    for (const std::string& path : allPaths()) {
        SCOPED_TRACE(path);
        const auto s = sprite(path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pivot, (engine::Vec2{0.5f, 0.5f}));
        EXPECT_GT(average(s->texture->image()).coverage, 0.01f);
    }
    // The brightness test below reads backgrounds by number up to 6, so it needs at least seven.
    EXPECT_GE(kBackgroundCount, 7);
}

// Probes just outside the ranges: balls and coins start at 1, coins end at 4 and bullets at 10.
TEST_F(PlayArt, PathsOutsideTheSetsAreRefused) {
    EXPECT_THROW(backgroundSpritePath(-1), std::out_of_range);
    EXPECT_THROW(backgroundSpritePath(kBackgroundCount), std::out_of_range);
    EXPECT_THROW(ballSpritePath(0), std::out_of_range);
    EXPECT_THROW(coinSpritePath(5), std::out_of_range);
    EXPECT_THROW(bulletSpritePath(11), std::out_of_range);
    Picture canvas(4, 4);
    // Drawing has to refuse the number by itself, as it can be called without going through a
    // path.
    EXPECT_THROW(drawBackground(canvas, kBackgroundCount), std::out_of_range);
}

TEST_F(PlayArt, BackgroundsAreOpaqueDistinctAndDarkWhereTheTextTurnsWhite) {
    std::vector<Average> means;
    for (int id = 0; id < kBackgroundCount; ++id) {
        const engine::Image& image = picture(backgroundSpritePath(id));
        SCOPED_TRACE(id);
        EXPECT_FLOAT_EQ(average(image).coverage, 1.0f);  // no holes showing the clear colour
        means.push_back(average(image));
    }
    for (int a = 0; a < kBackgroundCount; ++a)
        for (int b = a + 1; b < kBackgroundCount; ++b)
            EXPECT_GT(means[a].distanceTo(means[b]), 0.05f) << a << " vs " << b;

    // The same three numbers are repeated in isDark below, and the two lists have to change
    // together.
    const std::array<int, 3> dark{1, 5, 6};
    for (int id = 0; id < kBackgroundCount; ++id) {
        const bool isDark = id == 1 || id == 5 || id == 6;
        if (isDark) {
            EXPECT_LT(means[id].luminance(), 0.35f) << id;
            continue;
        }
        // Demands a clear gap and not just an order: with a dark background at 0.30, a light one
        // must be above 0.50.
        for (int d : dark) EXPECT_GT(means[id].luminance(), means[d].luminance() + 0.2f) << id << " vs " << d;
        // Background 3 must be the brightest of the light ones, and it can't be brighter than
        // itself.
        if (id != 3) {
            EXPECT_GT(means[3].luminance(), means[id].luminance()) << id;
        }
    }
    EXPECT_GT(means[3].luminance(), 0.85f);
}

TEST_F(PlayArt, BallsAndCoinsAreDiscsOfHalfAUnitAroundThePivot) {
    std::vector<std::string> discs;
    for (int i = 1; i <= 4; ++i) {
        discs.push_back(ballSpritePath(i));
        discs.push_back(coinSpritePath(i));
    }
    for (const std::string& path : discs) {
        SCOPED_TRACE(path);
        const auto s = sprite(path);
        const engine::Image& image = s->texture->image();
        const float ppu = s->pixelsPerUnit;
        const engine::Vec2 centre{image.width() * 0.5f, image.height() * 0.5f};
        // Takes an angle and a distance in world units and returns the alpha there. At 256 pixels
        // a unit, 0.48 is about 123 pixels from the centre.
        auto alphaAt = [&](float degrees, float units) {
            const engine::Vec2 p = centre + direction(degrees) * (units * ppu);
            return image.at(static_cast<int>(p.x), static_cast<int>(p.y)).a;
        };
        EXPECT_EQ(alphaAt(0, 0), 255);
        for (float degrees = 0; degrees < 360; degrees += 45) {
            SCOPED_TRACE(degrees);
            // The disc ends at 0.5 units. Sampling at 0.48 stays inside the softened edge, where
            // the picture must still be fully opaque.
            EXPECT_EQ(alphaAt(degrees, 0.48f), 255);
            EXPECT_LT(alphaAt(degrees, 0.56f), 60);  // the soft shadow only
            EXPECT_LT(alphaAt(degrees, 0.58f), 20);
        }
    }
}

TEST_F(PlayArt, BallBodiesAreNearWhiteSoTheTintShows) {
    for (int i = 1; i <= kBallPictureCount; ++i) {
        const engine::Image& image = picture(ballSpritePath(i));
        SCOPED_TRACE(i);
        // A point on the cheek, clear of the face and the highlight.
        const engine::Rgba8 cheek = image.at(image.width() / 2 + 70, image.height() / 2 + 10);
        EXPECT_GT(cheek.r, 190);
        EXPECT_LE(std::abs(cheek.r - cheek.g) + std::abs(cheek.g - cheek.b), 30);  // grey, no hue of its own
    }
}

TEST_F(PlayArt, BulletsDifferFromEachOther) {
    std::vector<Average> means;
    for (int i = 0; i < kBulletSpriteCount; ++i) means.push_back(average(picture(bulletSpritePath(i))));
    // Bullets 0 to 10 make 55 pairs. The limit is lower than for the backgrounds, and a difference
    // in shape can meet it through coverage.
    for (int a = 0; a < kBulletSpriteCount; ++a)
        for (int b = a + 1; b < kBulletSpriteCount; ++b)
            EXPECT_GT(means[a].distanceTo(means[b]), 0.04f) << a << " vs " << b;
}

}  // namespace
