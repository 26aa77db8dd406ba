/*
 * Gives layer names their numbers and builds bit masks from them. Lookup and registration are one
 * operation, so mask() also claims layers for names it has not met.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Log.h"

namespace engine {

LayerTable::LayerTable() { names_[0] = "Default"; }

int LayerTable::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        Log::error("a layer needs a name");
        return -1;
    }
    int freeLayer = -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[i] == name) return i;
        if (freeLayer < 0 && names_[i].empty()) freeLayer = i;
    }
    if (freeLayer < 0) {
        Log::error("layer '" + std::string(name) + "' not added: all " + std::to_string(kCount) + " layers are named");
        return -1;
    }
    names_[freeLayer] = name;
    return freeLayer;
}

std::string_view LayerTable::layerToName(int layer) const {
    if (layer < 0 || layer >= kCount) return {};
    return names_[layer];
}

int LayerTable::mask(std::initializer_list<std::string_view> names) {
    unsigned bits = 0;
    for (std::string_view name : names)
        if (const int layer = nameToLayer(name); layer >= 0) bits |= 1u << layer;
    return static_cast<int>(bits);
}

LayerTable& Layers::table() {
    static LayerTable table;
    return table;
}

}  // namespace engine
