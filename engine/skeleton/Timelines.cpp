/*
 * Samples keyed timelines at a given time. The rotation, translation, scale and colour samplers
 * share locate, which finds the surrounding keys and the curved fraction between them, and then
 * blend the two values. A null from makes them return the neutral value or nullopt instead.
 * Attachment indices are not blended: they step from key to key.
 */
#include "engine/skeleton/Timelines.h"

#include <algorithm>

namespace engine {
namespace {

/// The keys around `time` and how far between them the curve has come; `from` is null before
/// the first key, and both point at the last key from its time on.
template <class Key>
struct Position {
    const Key* from = nullptr;
    const Key* to = nullptr;
    float fraction = 0.0f;
};

template <class Key>
Position<Key> locate(const std::vector<Key>& keys, float time) {
    if (keys.empty() || time < keys.front().time) return {};
    // Handling the last key here leaves upper_bound a later key to find, so next can be
    // dereferenced and b.time - a.time is above zero.
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // With keys at 1 and 3 seconds, time 1.5 gives the curve 0.5 / 2 = 0.25.
    return {&a, &b, a.curve.apply((time - a.time) / (b.time - a.time))};
}

}  // namespace

float sampleRotate(const RotateTimeline& timeline, float time) {
    const auto p = locate(timeline.keys, time);
    if (!p.from) return 0.0f;
    return lerpUnclamped(p.from->degrees, p.to->degrees, p.fraction);
}

Vec2 sampleTranslate(const TranslateTimeline& timeline, float time) {
    const auto p = locate(timeline.keys, time);
    if (!p.from) return {0.0f, 0.0f};
    return {lerpUnclamped(p.from->x, p.to->x, p.fraction), lerpUnclamped(p.from->y, p.to->y, p.fraction)};
}

Vec2 sampleScale(const ScaleTimeline& timeline, float time) {
    const auto p = locate(timeline.keys, time);
    if (!p.from) return {1.0f, 1.0f};
    return {lerpUnclamped(p.from->x, p.to->x, p.fraction), lerpUnclamped(p.from->y, p.to->y, p.fraction)};
}

std::optional<Color> sampleColor(const ColorTimeline& timeline, float time) {
    const auto p = locate(timeline.keys, time);
    if (!p.from) return std::nullopt;
    return Color::lerpUnclamped(p.from->color, p.to->color, p.fraction);
}

int sampleAttachment(const AttachmentTimeline& timeline, float time, int setup) {
    const auto& times = timeline.times;
    if (times.empty() || time < times.front()) return setup;
    // Finds the first key after time; the one before it is in force. With times 0, 1, 2 and time
    // 1, next is at index 2, so attachments[1] is returned.
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    return timeline.attachments[static_cast<std::size_t>(next - times.begin() - 1)];
}

}  // namespace engine
