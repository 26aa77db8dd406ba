#pragma once
// Where the parts of every cannon sit, in world units at scale 1 with the origin at the bottom
// centre (wheels touching y = 0). The sprites are drawn to the same numbers.
namespace content::cannons::layout {

inline constexpr float kPixelsPerUnit = 200.0f;

inline constexpr float kWheelX = 0.33f;
inline constexpr float kWheelY = 0.15f;
inline constexpr float kWheelRadius = 0.15f;
inline constexpr float kTankWheelRadius = 0.11f;  // road wheels inside the tread

inline constexpr float kBodyY = 0.12f;  // bottom of the chassis
inline constexpr float kBodyWidth = 1.0f;
inline constexpr float kBodyHeight = 0.45f;

inline constexpr float kTurretY = kBodyHeight;  // on the chassis bone
inline constexpr float kBarrelY = 0.06f;        // pivot of the barrels above the turret bone

inline constexpr float kArmX = 0.58f;  // the arms' emitter points, on the chassis bone
inline constexpr float kArmY = 0.34f;
inline constexpr float kRocketY = 0.07f;  // launch points above the arm bones

}  // namespace content::cannons::layout
