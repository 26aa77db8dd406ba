#pragma once

namespace quenvale {

/// Slot names that skeletons authored for the game must use: the game finds these parts by name.
struct SkeletonSlots {
    static constexpr const char* WHEEL_L = "Wheel_L";
    static constexpr const char* WHEEL_R = "Wheel_R";
    static constexpr const char* LASER_L = "laser_l";
    static constexpr const char* LASER_R = "laser_r";
    static constexpr const char* BOSS_EYE = "m2_eye";  // the first boss kind's eye
};

}  // namespace quenvale
