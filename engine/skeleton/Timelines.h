#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Keys.h"

namespace engine {

// Keyed timelines of an animation, each driving one property of one bone or slot. Keys are in
// strictly increasing time order (the builder checks). Before the first key a timeline gives the
// setup value; after the last it holds the last key.

struct RotateTimeline {
    int bone = 0;
    std::vector<RotateKey> keys;
};

struct TranslateTimeline {
    int bone = 0;
    std::vector<TranslateKey> keys;
};

struct ScaleTimeline {
    int bone = 0;
    std::vector<ScaleKey> keys;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> attachments;  // per key: index into the slot's attachments, -1 hides
};

/// Degrees added to the setup rotation at `time`.
float sampleRotate(const RotateTimeline& timeline, float time);
/// Offset from the setup position at `time`.
Vec2 sampleTranslate(const TranslateTimeline& timeline, float time);
/// Factors of the setup scale at `time`.
Vec2 sampleScale(const ScaleTimeline& timeline, float time);
/// The slot colour at `time`; nullopt before the first key (the setup colour).
std::optional<Color> sampleColor(const ColorTimeline& timeline, float time);
/// The attachment index at `time`; `setup` before the first key.
int sampleAttachment(const AttachmentTimeline& timeline, float time, int setup);

}  // namespace engine
