/*
 * Gives the UI tests a fixture that plays pointer input frame by frame, and two recorders for what
 * the UI then does. The pointer helpers hand a position to the current Input and step the engine
 * once, so a test can check the outcome as soon as they return. Recorder logs the pointer events
 * that reach its object, while RecordingBackend takes the place of a real renderer and keeps the
 * draw calls as data.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/engine/EngineTest.h"

namespace ui_test {

using engine::Vec2;

/// An engine per test, each starting on the default 720 × 1280 screen.
class UiTest : public testing_support::EngineTest {
protected:
    /// A child of `parent` whose centre sits at `centre` (canvas units from the parent's
    /// bottom-left corner).
    static engine::UiBuilder box(const engine::UiBuilder& parent, std::string name, Vec2 centre, Vec2 size) {
        return parent.child(std::move(name)).anchor({0, 0}).position(centre).size(size);
    }
    void press(Vec2 at) {
        engine::Input::current().press(at);
        step();
    }
    void moveTo(Vec2 to) {
        engine::Input::current().move(to);
        step();
    }
    void release(Vec2 at) {
        engine::Input::current().release(at);
        step();
    }
    // Press and release fall in separate frames, so a tap takes two steps.
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
    static std::shared_ptr<engine::Font> font() {
        // Opened on the first call and then shared by later tests in the process. The result may
        // be null, which is why fixtures assert on it before using it.
        static std::shared_ptr<engine::Font> f = engine::Font::open(engine::Font::findSystemFont("DejaVuSans-Bold.ttf"));
        return f;
    }
};

/// Writes every pointer event its object receives to a shared log as "Name:event".
struct Recorder : engine::Behaviour,
                  engine::PointerDownHandler,
                  engine::PointerUpHandler,
                  engine::PointerClickHandler,
                  engine::PointerEnterHandler,
                  engine::PointerExitHandler,
                  engine::BeginDragHandler,
                  engine::DragHandler,
                  engine::EndDragHandler {
    // Not owned. It must be set before the first event arrives, since note() uses it unchecked,
    // and must outlive the last one.
    std::vector<std::string>* log = nullptr;

    void note(const char* what) { log->push_back(gameObject().name() + ":" + what); }
    void OnPointerDown(engine::PointerEventData&) override { note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { note("exit"); }
    void OnBeginDrag(engine::PointerEventData&) override { note("begin"); }
    void OnDrag(engine::PointerEventData&) override { note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { note("end"); }
};

/// Keeps what was drawn: triangles in backend pixels and the clip of each draw.
struct RecordingBackend final : engine::RenderBackend {
    struct Draw {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        std::optional<engine::RectInt> clip;
    };
    bool drawsPixels() const override { return true; }
    // Forgets the previous frame, so draws holds what came since the latest begin().
    void begin(engine::Color) override { draws.clear(); }
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* v, int vertexCount, const int* idx,
                       int indexCount) override {
        // Vertices and indices are copied, so they outlive the caller's arrays; the texture stays
        // a bare pointer. The clip is the one given to the latest setClip().
        draws.push_back({texture, {v, v + vertexCount}, {idx, idx + indexCount}, clip});
    }
    void setClip(std::optional<engine::RectInt> c) override { clip = c; }
    void end() override {}
    bool readPixels(engine::Image&) override { return false; }

    /// Total area of the triangles of one draw, in square pixels.
    static float area(const Draw& d) {
        float sum = 0.0f;
        for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            const Vec2 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
                       c = d.vertices[d.indices[i + 2]].position;
            // Half the cross product of two edges, made absolute so that winding does not matter:
            // (0,0), (4,0), (0,3) gives 0.5 * 12 = 6. Overlapping triangles count twice, and the
            // clip is not applied.
            sum += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        return sum;
    }

    std::vector<Draw> draws;
    std::optional<engine::RectInt> clip;
};

}  // namespace ui_test
