/*
 * Keeps one shared table of layer names, indexed by layer number, and turns JSON name lists into
 * bit masks by looking each name up in it.
 */
#include "platform/scene/Layers.h"

#include <algorithm>

#include "platform/core/Json.h"
#include "platform/core/Static.h"

namespace rf {
namespace {

Static<std::array<std::string, layerCount>> names({"Default"});

}  // namespace

void Layers::Define(int layer, std::string_view name) {
    names->at(layer) = name;
}

int Layers::Find(std::string_view name) {
    const auto found = std::ranges::find(*names, name);
    // Slots not yet named hold empty strings, so without the empty test an empty name would match
    // the first of them instead of giving -1.
    return name.empty() || found == names->end() ? -1 : static_cast<int>(found - names->begin());
}

std::string_view Layers::Name(int layer) {
    return names->at(layer);
}

void ReadJson(const JsonValue& json, LayerMask& mask) {
    const bool all = json.IsString() && json.AsString() == "All";
    mask = all ? LayerMask::All() : LayerMask();
    if (all) return;
    for (const JsonValue& name : json.AsArray()) {
        const int layer = Layers::Find(name.AsString());
        if (layer < 0) name.Fail("unknown layer '" + name.AsString() + "'");
        mask = mask | LayerMask::Of({layer});
    }
}

}  // namespace rf
