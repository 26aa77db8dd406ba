/*
 * Renders one image in different modes and checks the triangles that reach the backend. Each test
 * changes fields on the shared image, calls drawn() for a fresh frame and measures the result:
 * area for how much is drawn, the centroid for where it lies, and vertex positions and texture
 * coordinates for how the sprite is cut. Image coordinates run up while backend pixels run down,
 * so the centroid helper flips y before comparing.
 */
#include <set>

#include "engine/render/RenderSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::FillMethod;
using engine::UiBuilder;
using engine::UiImage;
using engine::Vec2;
using ui_test::RecordingBackend;
using ui_test::UiTest;

/// One 200 × 100 image at the centre of a 720 × 1280 screen, drawn into a recording backend.
class UiImageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer is kept because ownership passes to the render system on the next line;
        // it is valid only while that backend stays installed.
        recorded = backend.get();
        world->service<engine::RenderSystem>().setBackend(std::move(backend));
        auto texture = std::make_shared<engine::Texture>(engine::Image(30, 30, {255, 255, 255, 255}), "tile");
        auto s = engine::Sprite::fromTexture(texture);
        // Borders of 10 on a 30 x 30 texture put the slice lines at one third and two thirds of
        // it.
        s->border = {10, 10, 10, 10};
        sprite = s;
        canvas = std::make_unique<UiBuilder>(UiBuilder::canvas("Canvas"));
        image = &canvas->child("Image").size({200, 100}).image(sprite).get<UiImage>();
    }
    /// The image's draw (empty when nothing was drawn).
    RecordingBackend::Draw drawn() {
        // Renders a frame and returns its draw by value, so results from earlier calls stay usable
        // after the next one. No draw at all is allowed and gives an empty Draw.
        world->service<engine::RenderSystem>().renderFrame();
        EXPECT_LE(recorded->draws.size(), 1u);
        return recorded->draws.empty() ? RecordingBackend::Draw{} : recorded->draws.front();
    }
    /// The area-weighted centre of the drawn triangles, relative to the image's centre, y up.
    static Vec2 centroid(const RecordingBackend::Draw& d) {
        Vec2 sum{};
        float total = 0.0f;
        // Comparing i + 2 with the size also handles an empty index list, where subtracting from
        // the unsigned size would wrap round.
        for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            const Vec2 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
                       c = d.vertices[d.indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area; the absolute value makes
            // the winding order irrelevant.
            const float area = 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
            sum += (a + b + c) * (area / 3.0f);
            total += area;
        }
        // With no area there is nothing to divide by, so the image's own centre is used and the
        // offset comes out as zero, as the empty and not-a-number cases expect.
        const Vec2 c = total > 0 ? sum / total : Vec2{360, 640};
        return {c.x - 360, 640 - c.y};
    }

    RecordingBackend* recorded = nullptr;
    std::shared_ptr<const engine::Sprite> sprite;
    std::unique_ptr<UiBuilder> canvas;
    UiImage* image = nullptr;
};

TEST_F(UiImageTest, FilledImagesDrawTheirShare) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Equals the amount except where the amount is out of range: 7 counts as full and NaN as
        // nothing.
        float share;   // of the rect's area
        Vec2 towards;  // sign of the drawn part's offset from the centre, per axis
    };
    using engine::Origin180;
    using engine::Origin360;
    using engine::Origin90;
    using engine::OriginHorizontal;
    using engine::OriginVertical;
    // The radial sweep follows the rectangle's shape, not true angles. An eighth from the bottom,
    // clockwise, is the triangle from the centre to the bottom middle and the bottom-left corner:
    // 0.5 x 100 x 50 = 2500, exactly an eighth of 20000. Three quarters lacks only the top-left
    // quarter, which pushes the centroid right and down.
    const Case cases[] = {
        {"horizontal from the left, half", FillMethod::Horizontal, int(OriginHorizontal::Left), true, 0.5f, 0.5f, {-1, 0}},
        {"horizontal from the right", FillMethod::Horizontal, int(OriginHorizontal::Right), true, 0.5f, 0.5f, {1, 0}},
        {"vertical from the top", FillMethod::Vertical, int(OriginVertical::Top), true, 0.25f, 0.25f, {0, 1}},
        {"radial from the top, clockwise", FillMethod::Radial360, int(Origin360::Top), true, 0.25f, 0.25f, {1, 1}},
        {"radial from the top, anticlockwise", FillMethod::Radial360, int(Origin360::Top), false, 0.25f, 0.25f, {-1, 1}},
        {"radial from the bottom, an eighth", FillMethod::Radial360, int(Origin360::Bottom), true, 0.125f, 0.125f, {-1, -1}},
        {"radial, three quarters", FillMethod::Radial360, int(Origin360::Top), true, 0.75f, 0.75f, {1, -1}},
        {"half circle from the bottom", FillMethod::Radial180, int(Origin180::Bottom), true, 0.5f, 0.5f, {-1, 0}},
        {"quarter circle from a corner", FillMethod::Radial90, int(Origin90::BottomLeft), true, 0.5f, 0.5f, {-1, 1}},
        {"full", FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0, 0}},
        {"empty", FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {0, 0}},
        {"not a number", FillMethod::Radial360, 0, true, NAN, 0.0f, {0, 0}},
        {"beyond full", FillMethod::Vertical, 0, true, 7.0f, 1.0f, {0, 0}},
    };
    image->type = engine::ImageType::Filled;
    // Every fill field is set for each case, so nothing carries over from the one before.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const RecordingBackend::Draw d = drawn();
        EXPECT_NEAR(RecordingBackend::area(d), c.share * 200 * 100, 0.5f) << c.name;
        const Vec2 offset = centroid(d);
        for (int axis = 0; axis < 2; ++axis) {
            // Multiplying by the wanted sign lets one check serve both directions: an offset of
            // -50 with -1 wanted gives 50, which passes.
            const float v = axis == 0 ? offset.x : offset.y, want = axis == 0 ? c.towards.x : c.towards.y;
            if (want == 0) EXPECT_NEAR(v, 0.0f, 12.0f) << c.name << " axis " << axis;
            else EXPECT_GT(v * want, 5.0f) << c.name << " axis " << axis;
        }
    }
    // A horizontal half shows the left half of the sprite.
    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->fillAmount = 0.5f;
    float maxU = 0.0f;
    // The texture is cut with the shape: a whole sprite squeezed into the left half would still
    // reach u = 1.
    for (const auto& v : drawn().vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-5f);
}

TEST_F(UiImageTest, SlicedImagesKeepTheirBorders) {
    image->type = engine::ImageType::Sliced;
    const auto d = drawn();
    // Three columns by three rows of quads, each made of two triangles.
    EXPECT_EQ(d.indices.size(), 9u * 6u);
    std::set<float> xs, us;
    for (const auto& v : d.vertices) xs.insert(v.position.x), us.insert(v.uv.x);
    // The image spans x 260 to 460, so the 10-unit borders end at 270 and 450. Only four distinct
    // values may appear, so neighbouring quads must share exactly equal edges.
    EXPECT_EQ(xs, (std::set<float>{260, 270, 450, 460}));
    EXPECT_EQ(us.size(), 4u);
    EXPECT_NEAR(*std::next(us.begin()), 1.0f / 3.0f, 1e-5f);

    // Narrower than both borders: they shrink alike; without a centre the middle is left out.
    image->rectTransform().setSizeDelta({10, 100});
    image->fillCenter = false;
    const auto narrow = drawn();
    std::set<float> narrowXs;
    for (const auto& v : narrow.vertices) narrowXs.insert(v.position.x);
    // Two borders of 10 do not fit into a width of 10, so each is halved to 5 and they meet at the
    // centre, 360.
    EXPECT_EQ(narrowXs, (std::set<float>{355, 360, 365}));
    EXPECT_NEAR(RecordingBackend::area(narrow), 10 * 100, 0.5f);  // the centre column has no width left
    // Two border columns by three rows remain.
    EXPECT_EQ(narrow.indices.size(), 6u * 6u);
}

TEST_F(UiImageTest, NativeSizeAndPreservedAspect) {
    auto wide = engine::Sprite::fromTexture(std::make_shared<engine::Texture>(engine::Image(40, 20), "wide"));
    image->sprite = wide;
    image->rectTransform().setAnchors({0, 0}, {1, 1});
    // The anchors were stretched over the parent; taking the native size brings them together, so
    // the size delta set next is the actual size.
    image->setNativeSize();
    EXPECT_EQ(image->rectTransform().size(), (Vec2{40, 20}));
    EXPECT_EQ(image->rectTransform().anchorMax(), image->rectTransform().anchorMin());

    image->rectTransform().setSizeDelta({100, 100});
    image->preserveAspect = true;
    const engine::Rect r = image->drawnRect();
    // The 40 x 20 sprite grows by 2.5, the smaller of 100 / 40 and 100 / 20, to 100 x 50 and is
    // centred in the square.
    EXPECT_EQ(r, (engine::Rect{-50, -25, 100, 50}));
    EXPECT_NEAR(RecordingBackend::area(drawn()), 100 * 50, 0.5f);
}

}  // namespace
