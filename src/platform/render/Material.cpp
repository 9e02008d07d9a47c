/*
 * Keeps a material's shader, render state, keywords and disabled passes. Keywords and passes are
 * short lists without duplicates, searched by name. SetShader replaces the render state, so
 * changes to the state must come after it.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"

namespace rf {
namespace {

// The atomic counter keeps ids distinct even when materials are made on several threads.
uint64_t NextSortId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Material::Material(ShaderPtr shader) : _sortId(NextSortId()) {
    SetShader(std::move(shader));
}

// A copy shares the shader and keeps the other's current state, not the shader's default, but gets
// a sort id of its own.
Material::Material(const Material& other)
    : ShaderProperties(other),
      name(other.name),
      state(other.state),
      _shader(other._shader),
      _keywords(other._keywords),
      _disabledPasses(other._disabledPasses),
      _sortId(NextSortId()) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    ShaderPtr shader = Shader::Find(shaderName);
    if (!shader) shader = Shader::Find("Hidden/Rubblefield/Error");
    auto material = std::make_shared<Material>(std::move(shader));
    // Keeps the name asked for even when the error shader stands in.
    material->name = shaderName;
    return material;
}

void Material::SetShader(ShaderPtr shader) {
    _shader = std::move(shader);
    // A null shader leaves the state as it was.
    if (_shader) state = _shader->DefaultState();
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(_keywords, keyword);
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    enabled ? EnableKeyword(keyword) : DisableKeyword(keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

void Material::SetShaderPassEnabled(std::string_view pass, bool enabled) {
    // Erasing first keeps a pass that is disabled twice from being listed twice.
    std::erase(_disabledPasses, pass);
    if (!enabled) _disabledPasses.emplace_back(pass);
}

bool Material::GetShaderPassEnabled(std::string_view pass) const {
    return std::ranges::find(_disabledPasses, pass) == _disabledPasses.end();
}

}  // namespace rf
