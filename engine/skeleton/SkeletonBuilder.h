#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/skeleton/AnimationBuilder.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

/// Builds a SkeletonData in code:
///
///     SkeletonBuilder b("Canon1");
///     b.bone("root");
///     b.bone("barrel", "root", {0, 0.4f});
///     b.slot("Barrel", "barrel", barrelSprite, {.y = 0.3f});
///     b.animation("fire").rotate("barrel", {{0, 0}, {0.05f, -8}, {0.15f, 0}});
///     auto data = b.build();
///
/// Bones are declared parents first, slots in setup draw order, and animations after the bones
/// and slots they key. Every call checks its input and throws SkeletonError naming the problem.
class SkeletonBuilder {
public:
    explicit SkeletonBuilder(std::string name = "skeleton");

    /// A bone under `parent` (empty: a root bone placed in the skeleton's object).
    SkeletonBuilder& bone(std::string_view name, std::string_view parent = {}, const BoneSetup& setup = {});
    /// A slot on `bone` showing `sprite` at setup; its attachment is named like the slot. A null
    /// sprite needs a placement size and draws a flat-coloured quad.
    SkeletonBuilder& slot(std::string_view name, std::string_view bone, std::shared_ptr<const Sprite> sprite,
                          const AttachmentPlacement& placement = {}, Color color = Color::white());
    /// A slot that shows nothing at setup (attachments may be added and keyed later).
    SkeletonBuilder& emptySlot(std::string_view name, std::string_view bone, Color color = Color::white());
    /// A further attachment a slot can show (by name, from game code or an attachment timeline).
    SkeletonBuilder& attachment(std::string_view slot, std::string_view name, std::shared_ptr<const Sprite> sprite,
                                const AttachmentPlacement& placement = {});
    /// Which attachment the slot shows at setup; an empty name hides it.
    SkeletonBuilder& setupAttachment(std::string_view slot, std::string_view attachment);
    /// The animation of that name, made empty the first time.
    AnimationBuilder animation(std::string_view name);

    /// A snapshot of everything declared so far; the builder can go on and build again.
    std::shared_ptr<const SkeletonData> build() const;

private:
    friend class AnimationBuilder;

    SlotData& requireSlot(std::string_view slot, const char* doing);
    int requireBone(std::string_view bone, std::string_view forWhat) const;
    void checkName(std::string_view name, const char* what) const;
    RegionAttachment makeAttachment(const SlotData& slot, std::string_view name, std::shared_ptr<const Sprite> sprite,
                                    const AttachmentPlacement& placement) const;

    SkeletonData data_;
};

}  // namespace engine
