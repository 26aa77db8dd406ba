#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Up to 32 named layers. "Default" is layer 0; other names take the first unnamed layer when
/// first asked for.
class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();
    /// The layer called `name`, registering it on first use; -1 (with a logged error) for an
    /// empty name or when all 32 layers are named.
    int nameToLayer(std::string_view name);
    /// The name of `layer`; empty when the layer is out of range or unnamed.
    std::string_view layerToName(int layer) const;
    /// The bits of the named layers; names that cannot be registered add nothing.
    int mask(std::initializer_list<std::string_view> names);

private:
    std::array<std::string, kCount> names_;
};

/// The process's layer table, shared by every engine as layer names are project settings.
class Layers {
public:
    static int nameToLayer(std::string_view name) { return table().nameToLayer(name); }
    static std::string_view layerToName(int layer) { return table().layerToName(layer); }
    template <class... Names>
    static int mask(const Names&... names) {
        return table().mask({std::string_view(names)...});
    }
    /// True when `layer` is one of the layers in `mask`; layers outside 0..31 are in no mask.
    static bool contains(int mask, int layer) {
        return layer >= 0 && layer < LayerTable::kCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
    static LayerTable& table();
};

}  // namespace engine
