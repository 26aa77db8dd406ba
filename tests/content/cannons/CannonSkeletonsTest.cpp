/*
 * Checks the ten cannon skeletons, first as data and then as pixels. The plain tests ask
 * cannonSkeleton for each id and read its slots, bones, animations and posed world positions
 * without any scene. The fixture further down builds a camera and an offscreen backend, stands
 * every cannon in a grid once per animation, steps the world and compares cells of the frame it
 * reads back. That comparison works because both copies of a cannon stand at the same spot inside
 * their cells.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/cannons/CannonSkeletons.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using content::cannons::cannonName;
using content::cannons::cannonSkeleton;
using content::cannons::kFireAnimation;
using content::cannons::kIdleAnimation;

// Valid ids run from 0 to 9, so this is also the first id past the end, which the out-of-range
// test relies on.
constexpr int kCannons = 10;

TEST(CannonSkeletons, EveryCannonHasWhatTheGameReads) {
    for (int id = 0; id < kCannons; ++id) {
        SCOPED_TRACE("cannon " + std::to_string(id));
        const auto data = cannonSkeleton(id);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(cannonSkeleton(id), data) << "built once and shared";
        for (const char* slot : {"Wheel_L", "Wheel_R", "laser_l", "laser_r"}) {
            const int index = data->findSlotIndex(slot);
            // A missing slot has a negative index. The assert ends the test before the cast below
            // could turn that into a huge unsigned index.
            ASSERT_GE(index, 0) << slot;
            EXPECT_GE(data->slots()[static_cast<std::size_t>(index)].setupAttachment, 0) << slot << " shows its art";
        }
        for (const char* bone : {"wheelL", "wheelR", "muzzle"}) EXPECT_GE(data->findBoneIndex(bone), 0) << bone;
        // Follows a slot to its bone's name with no checks of its own, so it may only be called
        // once the loop above has proved that the slot exists.
        const auto boneOfSlot = [&](const char* slot) {
            return data->bones()[static_cast<std::size_t>(data->slots()[static_cast<std::size_t>(data->findSlotIndex(slot))].bone)].name;
        };
        EXPECT_EQ(boneOfSlot("Wheel_L"), "wheelL");
        EXPECT_EQ(boneOfSlot("Wheel_R"), "wheelR");
        for (const char* animation : {kIdleAnimation, kFireAnimation}) {
            ASSERT_NE(data->findAnimation(animation), nullptr) << animation;
            EXPECT_GT(data->animationDuration(animation), 0.0f) << animation;
        }
        // Compared as booleans, so the test fails both when cannon 3 or 6 lacks a rocket bone and
        // when another cannon has one.
        const bool rockets = id == 3 || id == 6;
        EXPECT_EQ(data->findBoneIndex("rocketL") >= 0, rockets);
        EXPECT_EQ(data->findBoneIndex("rocketR") >= 0, rockets);
        EXPECT_EQ(content::cannons::hasRockets(id), rockets);
        EXPECT_EQ(content::cannons::hasLasers(id), id == 5 || id == 8);
    }
}

TEST(CannonSkeletons, OutOfRangeIdsGiveNothing) {
    // One below the range, the first id past it, and one far beyond.
    for (int id : {-1, kCannons, 1000}) {
        EXPECT_EQ(cannonSkeleton(id), nullptr) << id;
        EXPECT_EQ(cannonName(id), "") << id;
    }
}

TEST(CannonSkeletons, NamesAreDistinct) {
    std::set<std::string> names;
    for (int id = 0; id < kCannons; ++id) {
        EXPECT_FALSE(cannonName(id).empty()) << id;
        // The set drops duplicates, so its size reaches ten only when no two cannons share a name.
        names.insert(cannonName(id));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kCannons));
}

TEST(CannonSkeletons, StandOnTheGroundAboutOneUnitWide) {
    for (int id = 0; id < kCannons; ++id) {
        // World positions are read straight after construction, so the constructor must leave the
        // bones in their setup pose with no update call.
        engine::Skeleton skeleton(cannonSkeleton(id));
        const engine::Bone& wheel = *skeleton.findBone("wheelL");
        const engine::Bone& other = *skeleton.findBone("wheelR");
        // The wheels mirror each other about x = 0: a wheel at -0.4 needs its partner at 0.4.
        EXPECT_NEAR(wheel.worldX(), -other.worldX(), 1e-5f) << id;
        EXPECT_GT(wheel.worldY(), 0.05f) << id;
        EXPECT_GT(skeleton.findBone("muzzle")->worldY(), 0.8f) << id << ": the muzzle sits above the chassis";
        EXPECT_NEAR(skeleton.findBone("muzzle")->worldX(), 0.0f, 1e-5f) << id;
    }
}

TEST(CannonSkeletons, FiringKicksTheBarrelBackAndIdleLeavesTheWheelsToTheGame) {
    for (int id = 0; id < kCannons; ++id) {
        SCOPED_TRACE("cannon " + std::to_string(id));
        const auto data = cannonSkeleton(id);
        engine::Skeleton skeleton(data);
        // Taken before any animation is applied, as the reference for both the kick and the
        // return.
        const float restY = skeleton.findBone("muzzle")->worldY();
        data->animation(kFireAnimation).apply(skeleton, 0.03f);
        // Applying an animation alone is not enough here: the world transforms are refreshed
        // before the muzzle height is read.
        skeleton.updateWorldTransform();
        EXPECT_LT(skeleton.findBone("muzzle")->worldY(), restY - 0.03f) << "recoil";
        // Samples the very end of the clip, where the muzzle must be back within 0.0001 of its
        // rest height.
        data->animation(kFireAnimation).apply(skeleton, data->animationDuration(kFireAnimation));
        skeleton.updateWorldTransform();
        EXPECT_NEAR(skeleton.findBone("muzzle")->worldY(), restY, 1e-4f) << "ends where it starts, so it loops";

        // Looks for a rotation track on each wheel bone in both clips. The game turns the wheels
        // itself, and a keyed rotation would overwrite that.
        for (const char* name : {kIdleAnimation, kFireAnimation})
            for (const char* wheel : {"wheelL", "wheelR"})
                EXPECT_FALSE(data->animation(name).keys(
                    engine::propertyId(engine::PropertyKind::Rotate, data->findBoneIndex(wheel))))
                    << name << " must not fight the game over " << wheel;
    }
}

/// All ten side by side: idle in the top two rows, the fire animation at its kick below.
class CannonSheetTest : public testing_support::EngineTest {
protected:
    // Five columns and four rows of 220 pixel cells make a frame of 1100 by 880.
    static constexpr int kColumns = 5, kCell = 220, kWidth = kColumns * kCell, kHeight = 4 * kCell;
    // A cell spans 220 / 140, or about 1.57 units, which leaves a margin around a cannon roughly
    // one unit wide.
    static constexpr float kPixelsPerUnit = 140.0f;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::setSize(kWidth, kHeight);
        auto& camera = engine::GameObject::create("Camera").addComponent<engine::Camera>();
        // The orthographic size is half the view height in world units: 440 / 140 is about 3.14,
        // which makes one unit cover exactly 140 pixels.
        camera.orthographicSize = kHeight * 0.5f / kPixelsPerUnit;
        camera.backgroundColor = engine::Color::rgb8(120, 200, 255);
        // The backend has the same size as the screen, so cell coordinates can be used directly as
        // pixel coordinates in the frame.
        world->service<engine::RenderSystem>().setBackend(engine::SdlRenderBackend::offscreen(kWidth, kHeight));
    }
    /// The world point at the bottom centre of a cell's cannon.
    static engine::Vec2 cellOrigin(int column, int row) {
        // Pixels from the screen centre: column 0 gives 110 - 550 = -440 and column 4 gives 440.
        const float x = (column + 0.5f) * kCell - kWidth * 0.5f;
        // World y points up while rows count down. Row 0 gives 440 - 220 + 30 = 250, which is 30
        // pixels above the bottom edge of its cell.
        const float y = kHeight * 0.5f - (row + 1) * kCell + 30.0f;
        return {x / kPixelsPerUnit, y / kPixelsPerUnit};
    }
    // The id picks the column but the row is passed in, so the same cannon can be placed twice,
    // one copy under the other.
    engine::SkeletonAnimation& place(int id, int row, const char* animation) {
        auto& object = engine::GameObject::create("Cannon");
        object.transform().setPosition(cellOrigin(id % kColumns, row));
        auto& cannon = object.addComponent<engine::SkeletonAnimation>(cannonSkeleton(id));
        cannon.state().setAnimation(0, animation, true);
        return cannon;
    }
    engine::Image frame() {
        engine::Image image;
        EXPECT_TRUE(world->service<engine::RenderSystem>().backend()->readPixels(image));
        return image;
    }
    /// Pixels of a cell that differ from the background.
    static int drawnPixels(const engine::Image& image, int column, int row) {
        // The top left corner stands for the background, so no cannon may ever cover it.
        const engine::Image::Pixel background = image.at(0, 0);
        int drawn = 0;
        // Every second pixel in both directions is sampled, so a full cell counts 110 * 110 =
        // 12100.
        for (int y = row * kCell; y < (row + 1) * kCell; y += 2)
            for (int x = column * kCell; x < (column + 1) * kCell; x += 2)
                if (!(image.at(x, y) == background)) ++drawn;
        return drawn;
    }
};

TEST_F(CannonSheetTest, EachCannonDrawsAndFiringChangesItsPicture) {
    for (int id = 0; id < kCannons; ++id) {
        // Cannon 7, for example, lands in column 2, idle in row 1 and firing in row 3.
        place(id, id / kColumns, kIdleAnimation);
        place(id, 2 + id / kColumns, kFireAnimation);
    }
    step(2);  // the fire animation near its kick
    const engine::Image sheet = frame();
    // The sheet is written only when the variable is set, and its value is the output path.
    if (const char* path = std::getenv("QUENVALE_CANNON_SHEET")) {
        std::string error;
        EXPECT_TRUE(engine::writePng(sheet, path, error)) << error;
    }
    for (int id = 0; id < kCannons; ++id) {
        const int column = id % kColumns, row = id / kColumns;
        const int idle = drawnPixels(sheet, column, row);
        // Of 12100 samples, 2500 is about a fifth of the cell.
        EXPECT_GT(idle, 2500) << "cannon " << id << " covers a good part of its cell";
        int changed = 0;
        // Compares the same offsets in the idle cell and the cell two rows below, so a differing
        // sample comes from the pose and not from the placement.
        for (int y = 0; y < kCell; y += 2)
            for (int x = 0; x < kCell; x += 2)
                if (!(sheet.at(column * kCell + x, row * kCell + y) == sheet.at(column * kCell + x, (row + 2) * kCell + y)))
                    ++changed;
        EXPECT_GT(changed, 200) << "cannon " << id << " looks different while firing";
    }
}

}  // namespace
