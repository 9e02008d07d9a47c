#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rf {

inline constexpr int layerCount = 32;

struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }

    /// Layers outside the range add nothing.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (const int layer : layers) mask.bits |= layer >= 0 && layer < layerCount ? 1u << layer : 0u;
        return mask;
    }

    constexpr bool Contains(int layer) const { return (bits & Of({layer}).bits) != 0; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    bool operator==(const LayerMask&) const = default;
};

/// The names of the layers. Layer 0 is "Default"; the game names the others at start-up.
namespace Layers {

void Define(int layer, std::string_view name);

/// -1 when no layer has this name.
int Find(std::string_view name);
std::string_view Name(int layer);

}  // namespace Layers

class JsonValue;

/// A list of layer names, or "All".
void ReadJson(const JsonValue& json, LayerMask& mask);

}  // namespace rf
