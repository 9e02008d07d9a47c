#pragma once

#include <functional>
#include <string_view>

namespace rf {

/// Whether the renderer has a canvas shader of a name, such as "UI/VoxelTransition": the interface's effects make
/// their materials only for shaders that exist. By default a shader exists when its file is in the assets.
namespace UIShaders {

bool Exists(std::string_view shader);

/// Replaces the lookup, for tests; null puts the assets back.
void SetLookup(std::function<bool(std::string_view)> lookup);

}  // namespace UIShaders
}  // namespace rf
