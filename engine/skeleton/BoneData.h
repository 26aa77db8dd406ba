#pragma once
#include <string>

namespace engine {

/// A bone's setup pose, relative to its parent (or to the skeleton's object for a root bone).
struct BoneSetup {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;    // only informative: bones draw nothing themselves
};

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent bone, always lower than this bone's; -1 for a root
    BoneSetup setup;
};

}  // namespace engine
