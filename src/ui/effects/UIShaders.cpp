/*
 * Answers whether a canvas shader exists: through the replacement lookup while one is set, else by
 * file, so "UI/VoxelLoader" is sought as "shaders/UI/VoxelLoader.shader".
 */
#include "ui/effects/UIShaders.h"

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Static.h"

namespace rf::UIShaders {
namespace {

Static<std::function<bool(std::string_view)>> lookup;

}  // namespace

bool Exists(std::string_view shader) {
    if (*lookup) return (*lookup)(shader);
    return Assets::Exists("shaders/" + std::string(shader) + ".shader");
}

void SetLookup(std::function<bool(std::string_view)> replacement) {
    *lookup = std::move(replacement);
}

}  // namespace rf::UIShaders
