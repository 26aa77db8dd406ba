/*
 * Fills one animation in a skeleton builder's data with checked, keyed timelines. Each timeline
 * method turns a bone or slot name into an index, checks the keys, registers the driven property,
 * extends the duration and then stores the timeline. The SkeletonError checks come before the
 * first write to the animation, so a rejected timeline leaves it as it was. The public calls
 * return the builder itself, so they can be chained.
 */
#include "engine/skeleton/AnimationBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonError.h"

namespace engine {
namespace {

// The overloads let the checkKeys template test whichever values a key type holds; a new key type
// needs its own overload before checkKeys accepts it.
bool finiteValues(const RotateKey& k) { return std::isfinite(k.degrees); }
bool finiteValues(const TranslateKey& k) { return std::isfinite(k.x) && std::isfinite(k.y); }
bool finiteValues(const ScaleKey& k) { return std::isfinite(k.x) && std::isfinite(k.y); }
bool finiteValues(const ColorKey& k) {
    return std::isfinite(k.color.r) && std::isfinite(k.color.g) && std::isfinite(k.color.b) && std::isfinite(k.color.a);
}

/// Checks times (finite, not negative, strictly increasing), values and curves of keyed
/// timelines; `context` names the timeline in the message.
template <class Key>
void checkKeys(const std::vector<Key>& keys, const std::string& context) {
    // The callers read keys.back() after this check, so an empty list must not get past it.
    if (keys.empty()) throw SkeletonError(context + " has no keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        if (!std::isfinite(k.time) || k.time < 0.0f)
            throw SkeletonError(context + ": key " + std::to_string(i) + " has time " + std::to_string(k.time) +
                                "; times must be finite and not negative");
        // Equal times fail too: 0.5 after 0.5 is rejected because 0.5 > 0.5 is false. Strict order
        // also makes the last key the latest one, which the callers rely on when they extend the
        // duration.
        if (i > 0 && !(k.time > keys[i - 1].time))
            throw SkeletonError(context + ": key times must increase (key " + std::to_string(i) + " at " +
                                std::to_string(k.time) + " follows " + std::to_string(keys[i - 1].time) + ")");
        if (!finiteValues(k))
            throw SkeletonError(context + ": key " + std::to_string(i) + " has a value that is not finite");
        // The stored control points go through the factory again only for its range checks; the
        // returned curve is dropped.
        if (k.curve.kind == Curve::Kind::Bezier) {
            try {
                Curve::bezier(k.curve.cx1, k.curve.cy1, k.curve.cx2, k.curve.cy2);
            } catch (const SkeletonError& e) {
                // Rethrown so that the message names the timeline and key, which the curve itself
                // does not know.
                throw SkeletonError(context + ": key " + std::to_string(i) + ": " + e.what());
            }
        }
    }
}

}  // namespace

// Looked up by index on each call instead of being kept as a reference, so the builder does not
// depend on the animations staying at one address.
Animation& AnimationBuilder::target() const { return owner_->data_.animations_[index_]; }

// For example, "rotate", "bone" and "arm" give: rotate timeline of bone 'arm' in animation 'walk'
// of skeleton 'hero'.
std::string AnimationBuilder::describe(const char* kind, const char* owner, std::string_view name) const {
    return std::string(kind) + " timeline of " + owner + " '" + std::string(name) + "' in animation '" +
           target().name() + "' of skeleton '" + owner_->data_.name() + "'";
}

int AnimationBuilder::requireBone(std::string_view bone, const char* kind) const {
    const int index = owner_->data_.findBoneIndex(bone);
    if (index < 0) throw SkeletonError(describe(kind, "bone", bone) + ": there is no such bone");
    return index;
}

int AnimationBuilder::requireSlot(std::string_view slot, const char* kind) const {
    const int index = owner_->data_.findSlotIndex(slot);
    if (index < 0) throw SkeletonError(describe(kind, "slot", slot) + ": there is no such slot");
    return index;
}

// Keeps properties_ sorted and free of duplicates. One binary search gives both the duplicate test
// and the insertion point: adding 3 to {1, 5} stops at 5 and inserts before it, giving {1, 3, 5}.
void AnimationBuilder::addProperty(std::uint32_t property, const std::string& context) const {
    auto& properties = target().properties_;
    const auto at = std::lower_bound(properties.begin(), properties.end(), property);
    if (at != properties.end() && *at == property) throw SkeletonError(context + " is declared twice");
    properties.insert(at, property);
}

// The derived duration only grows: timelines ending at 0.8 and then 0.5 leave it at 0.8. Once
// duration() has been called, later timelines no longer change it.
void AnimationBuilder::extendDuration(float lastKeyTime) const {
    Animation& a = target();
    if (!a.explicitDuration_) a.duration_ = std::max(a.duration_, lastKeyTime);
}

AnimationBuilder& AnimationBuilder::rotate(std::string_view bone, std::vector<RotateKey> keys) {
    const std::string context = describe("rotate", "bone", bone);
    const int index = requireBone(bone, "rotate");
    checkKeys(keys, context);
    addProperty(propertyId(PropertyKind::Rotate, index), context);
    // The last key's time has to be read before the keys are moved into the timeline on the next
    // line.
    extendDuration(keys.back().time);
    target().rotates_.push_back({index, std::move(keys)});
    return *this;
}

AnimationBuilder& AnimationBuilder::translate(std::string_view bone, std::vector<TranslateKey> keys) {
    const std::string context = describe("translate", "bone", bone);
    const int index = requireBone(bone, "translate");
    checkKeys(keys, context);
    addProperty(propertyId(PropertyKind::Translate, index), context);
    extendDuration(keys.back().time);
    target().translates_.push_back({index, std::move(keys)});
    return *this;
}

AnimationBuilder& AnimationBuilder::scale(std::string_view bone, std::vector<ScaleKey> keys) {
    const std::string context = describe("scale", "bone", bone);
    const int index = requireBone(bone, "scale");
    checkKeys(keys, context);
    addProperty(propertyId(PropertyKind::Scale, index), context);
    extendDuration(keys.back().time);
    target().scales_.push_back({index, std::move(keys)});
    return *this;
}

AnimationBuilder& AnimationBuilder::color(std::string_view slot, std::vector<ColorKey> keys) {
    const std::string context = describe("colour", "slot", slot);
    const int index = requireSlot(slot, "colour");
    checkKeys(keys, context);
    addProperty(propertyId(PropertyKind::SlotColor, index), context);
    extendDuration(keys.back().time);
    target().colors_.push_back({index, std::move(keys)});
    return *this;
}

AnimationBuilder& AnimationBuilder::attachment(std::string_view slot, std::vector<AttachmentKey> keys) {
    const std::string context = describe("attachment", "slot", slot);
    const int index = requireSlot(slot, "attachment");
    // Attachment names are resolved against this slot alone, so a name that exists only on another
    // slot is rejected.
    const SlotData& slotData = owner_->data_.slots()[static_cast<std::size_t>(index)];
    if (keys.empty()) throw SkeletonError(context + " has no keys");
    // Times and attachment indices are parallel arrays: entry i of one belongs to entry i of the
    // other.
    AttachmentTimeline timeline{index, {}, {}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const AttachmentKey& k = keys[i];
        // The time rules match those of checkKeys, which cannot be used here because finiteValues
        // has no overload for attachment keys.
        if (!std::isfinite(k.time) || k.time < 0.0f || (i > 0 && !(k.time > keys[i - 1].time)))
            throw SkeletonError(context + ": key " + std::to_string(i) + " at " + std::to_string(k.time) +
                                ": times must be finite, not negative and increasing");
        // An empty name is stored as -1, for no attachment. A name that is given but not found
        // also yields a negative index, so the next test tells the two apart and throws for the
        // second.
        const int shown = k.attachment.empty() ? -1 : slotData.findAttachment(k.attachment);
        if (!k.attachment.empty() && shown < 0)
            throw SkeletonError(context + ": key " + std::to_string(i) + " shows '" + k.attachment +
                                "', which the slot does not have");
        timeline.times.push_back(k.time);
        timeline.attachments.push_back(shown);
    }
    // The timeline was gathered in a local until here, so a bad key late in the list throws before
    // the animation is touched.
    addProperty(propertyId(PropertyKind::SlotAttachment, index), context);
    extendDuration(timeline.times.back());
    target().attachments_.push_back(std::move(timeline));
    return *this;
}

// Replaces whatever was derived from the keys and may be shorter than the last key: 1.0 after keys
// up to 1.5 gives 1.0. Zero is accepted.
AnimationBuilder& AnimationBuilder::duration(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw SkeletonError("animation '" + target().name() + "' of skeleton '" + owner_->data_.name() +
                            "': duration " + std::to_string(seconds) + " must be finite and not negative");
    target().duration_ = seconds;
    target().explicitDuration_ = true;
    return *this;
}

}  // namespace engine
