#pragma once
#include <string>

namespace content::field {

// The faces worn by the balls, drawn over the tinted ball picture and never tinted themselves,
// so the eyes stay white whatever colour the ball's hit points give it.
//
//   "Images/Gameplay/Ball/face_<1..kBallFaceCount>"  eyes and brows on a transparent picture the
//                                                     size of a ball picture (disc radius 0.5
//                                                     units, pivot at the centre); the lower half
//                                                     stays clear for the hit-point number

inline constexpr int kBallFaceCount = 4;

std::string ballFaceSpritePath(int number);  // 1..kBallFaceCount

void registerBallFaceArt();

}  // namespace content::field
