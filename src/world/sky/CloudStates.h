#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The weather of the sky: ten cloud states, from a few fair-weather clouds to a closed overcast. Each is a cube map
// whose alpha is the cloud cover, baked from one shared noise field so that the sky can blend any two neighbours.
namespace rf::CloudStates {

/// How one state is baked.
struct State {
    std::string_view name;
    float cover;     ///< The share of the sky that is cloud, 0 to 1.
    float softness;  ///< How wide the edge between cloud and sky is.
    float scale;     ///< How many clouds fit across the sky.
    float stretch;   ///< How far the clouds are drawn out along the wind.
    float darkness;  ///< How grey the clouds' undersides are.
};

inline constexpr std::array<State, 10> states{{
    {"Fair", 0.10f, 0.10f, 5.0f, 1.0f, 0.10f},
    {"Scattered", 0.20f, 0.12f, 5.0f, 1.1f, 0.15f},
    {"Streaks", 0.28f, 0.14f, 4.0f, 2.2f, 0.15f},
    {"Broken", 0.40f, 0.15f, 4.5f, 1.2f, 0.22f},
    {"Heaped", 0.50f, 0.16f, 4.0f, 1.1f, 0.30f},
    {"Mostly cloudy", 0.62f, 0.18f, 3.5f, 1.3f, 0.38f},
    {"Thick", 0.72f, 0.20f, 3.0f, 1.4f, 0.46f},
    {"Grey", 0.82f, 0.24f, 2.5f, 1.6f, 0.55f},
    {"Overcast", 0.92f, 0.28f, 2.0f, 1.8f, 0.62f},
    {"Closed", 1.00f, 0.30f, 1.5f, 2.0f, 0.70f},
}};

/// The asset path of a state's cube map, without its extension: "sky/clouds/state01" and on.
std::string ResourcePath(size_t index);

/// All ten, in sequence order: what a sky's `CloudStatesResourcePaths` holds.
std::vector<std::string> ResourcePaths();

}  // namespace rf::CloudStates
