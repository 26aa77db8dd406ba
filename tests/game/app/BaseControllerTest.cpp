/*
 * Checks two static helpers of BaseController on real engine objects: counting a text up to a
 * number over time, and making a copy of a registered template by its path. The harness moves time
 * by hand, so the count can be read midway.
 */
#include <stdexcept>

#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/BaseController.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using quenvale::BaseController;
using testing_support::EngineTest;

class BaseControllerTest : public EngineTest {};

TEST_F(BaseControllerTest, TweenNumberCountsLinearlyToItsTarget) {
    auto canvas = engine::UiBuilder::canvas("Canvas");
    auto& text = canvas.child("Count").text("10", nullptr, 20).get<engine::Text>();
    BaseController::TweenNumber(110, text);
    stepSeconds(0.25);
    // The count runs from 10 to 110, so 60 is its middle; the margin of 4 allows for whole frames.
    const int halfway = std::stoi(text.text);
    EXPECT_NEAR(halfway, 60, 4);
    stepSeconds(0.3);
    EXPECT_EQ(text.text, "110");

    // std::stoi alone would read 12 here, so the throw shows that the whole text must be a number.
    text.text = "12 coins";
    EXPECT_THROW(BaseController::TweenNumber(5, text), std::invalid_argument);
}

TEST_F(BaseControllerTest, InstantiatePrefabMakesATemplateCopyOrNothing) {
    engine::Templates::add("Tests/Base/Thing", [](engine::GameObject& root) {
        root.transform().setLocalPosition({2, 3});
        root.addComponent<engine::Text>();
    });
    engine::GameObject* made = BaseController::InstantiatePrefab("Tests/Base/Thing");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Thing");
    EXPECT_EQ(made->transform().position(), (engine::Vec2{2, 3}));
    EXPECT_NE(BaseController::InstantiatePrefab<engine::Text>("Tests/Base/Thing"), nullptr);
    EXPECT_EQ(BaseController::InstantiatePrefab("Tests/Base/Missing"), nullptr);
}

}  // namespace
