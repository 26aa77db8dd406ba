/*
 * Checks how masks clip what lies beneath them, by reading the clip rectangle recorded with each
 * draw. Every test builds its canvas, steps a frame and inspects the backend's list, where a
 * missing entry means the graphic was dropped and an empty clip means it was drawn unclipped. Box
 * positions count from the parent's bottom-left corner, while clips are in pixels from the top of
 * the screen.
 */
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::RectInt;
using engine::UiBuilder;
using ui_test::RecordingBackend;
using ui_test::UiTest;

class UiMaskTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto backend = std::make_unique<RecordingBackend>();
        recorded = backend.get();
        world->service<engine::RenderSystem>().setBackend(std::move(backend));
    }
    RecordingBackend* recorded = nullptr;
};

TEST_F(UiMaskTest, NestedMasksClipToTheirIntersection) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    // Outer covers x 100..400, y (up) 200..600; inner x 300..500, y 500..700.
    UiBuilder outer = box(canvas, "Outer", {250, 400}, {300, 400}).image(nullptr, Color::rgb8(10, 10, 10)).mask();
    // Inner has no image, so it adds no draw of its own but still narrows the clip for its
    // children.
    UiBuilder inner = box(outer, "Inner", {300, 400}, {200, 200}).mask();
    box(inner, "Deep", {100, 100}, {400, 400}).image(nullptr, Color::rgb8(200, 0, 0));
    box(inner, "Gone", {500, 500}, {10, 10}).image(nullptr);  // lands wholly outside the outer mask
    box(canvas, "Free", {600, 100}, {50, 50}).image(nullptr);
    step();

    ASSERT_EQ(recorded->draws.size(), 3u);  // Outer, Deep and Free; Gone is clipped away
    const auto& outerDraw = recorded->draws[0];
    const auto& deep = recorded->draws[1];
    // Backend pixels run down from the top: y up 600 is pixel row 680.
    EXPECT_EQ(outerDraw.clip, (RectInt{100, 680, 300, 400}));
    // The masks overlap in x 300 to 400 and y 500 to 600, and 1280 - 600 gives row 680. Deep is
    // larger than this on every side, so the clip alone limits it.
    EXPECT_EQ(deep.clip, (RectInt{300, 680, 100, 100}));
    EXPECT_EQ(recorded->draws[2].clip, std::nullopt);
    EXPECT_EQ(recorded->clip, std::nullopt) << "the canvas lifts its clip when done";
}

TEST_F(UiMaskTest, AHiddenMaskGraphicStillClipsAndTakesHits) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder window = box(canvas, "Window", {360, 640}, {200, 200}).image(nullptr, Color::rgb8(0, 0, 255));
    window.object().addComponent<engine::Mask>().showMaskGraphic = false;
    // Content covers the point tested below; with its raycasts off, the hit has to land on Window,
    // whose graphic is hidden.
    box(window, "Content", {100, 100}, {400, 100}).image(nullptr, Color::rgb8(0, 255, 0)).raycastTarget(false);
    step();
    ASSERT_EQ(recorded->draws.size(), 1u);
    // Full green identifies the single draw as Content's, since Window's blue has no green in it.
    EXPECT_EQ(recorded->draws[0].vertices.front().color.g, 1.0f);
    EXPECT_EQ(recorded->draws[0].clip, (RectInt{260, 540, 200, 200}));

    moveTo({360, 640});
    EXPECT_EQ(engine::EventSystem::current().pointer().pointerEnter.get(), &window.object());
}

TEST_F(UiMaskTest, RectsPlacedAtNaNDrawNothing) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder lost = box(canvas, "Lost", {360, 640}, {100, 100}).image(nullptr).mask();
    box(lost, "Inside", {50, 50}, {50, 50}).image(nullptr);
    box(canvas, "Fine", {100, 100}, {50, 50}).image(nullptr);
    // The NaN is set on the mask itself, so its child's place is undefined too and both must
    // vanish.
    lost.object().transform().setLocalPosition({NAN, 0});
    step();
    ASSERT_EQ(recorded->draws.size(), 1u);
    // The one draw left is Fine, and the broken mask must not leave a clip on it.
    EXPECT_EQ(recorded->draws[0].clip, std::nullopt);
}

}  // namespace
