/*
 * Holds the sky's values in maps by name, one set per SkyMaterial and one shared set behind
 * SkyScene. Reading a name that was never set gives a default and adds no entry. The setters store
 * a name whether or not it is declared; of the readers, only SafeGetFloat checks the declaration.
 */
#include "world/sky/SkyMaterial.h"

#include "platform/core/Static.h"

namespace rf {
namespace {

struct SceneValues {
    std::map<std::string, Vec4, std::less<>> globals;
    std::shared_ptr<SkyMaterial> skybox;
    Ref<SkyLight> sun;
};
Static<SceneValues> scene;

}  // namespace

SkyMaterial::SkyMaterial(std::span<const std::string_view> properties)
    : _declared(properties.begin(), properties.end()) {}

float SkyMaterial::SafeGetFloat(const SkyMaterial* material, std::string_view name) {
    // A value stored under an undeclared name reads as 0 here, though GetFloat returns it.
    return material && material->HasProperty(name) ? material->GetFloat(name) : 0.0f;
}

float SkyMaterial::GetFloat(std::string_view name) const {
    const auto found = _floats.find(name);
    return found != _floats.end() ? found->second : 0.0f;
}

void SkyMaterial::SetFloat(std::string_view name, float value) {
    _floats.insert_or_assign(std::string(name), value);
}

std::shared_ptr<const CloudCubemap> SkyMaterial::GetTexture(std::string_view name) const {
    const auto found = _textures.find(name);
    return found != _textures.end() ? found->second : nullptr;
}

void SkyMaterial::SetTexture(std::string_view name, std::shared_ptr<const CloudCubemap> texture) {
    _textures.insert_or_assign(std::string(name), std::move(texture));
}

namespace SkyScene {

float GetFloat(std::string_view name) {
    return GetVector(name).x;
}
void SetFloat(std::string_view name, float value) {
    // Floats and vectors share one map, so this also sets y, z and w of a vector with the same
    // name to 0.
    SetVector(name, Vec4(value, 0.0f, 0.0f, 0.0f));
}
Vec4 GetVector(std::string_view name) {
    const auto found = scene->globals.find(name);
    return found != scene->globals.end() ? found->second : Vec4();
}
void SetVector(std::string_view name, const Vec4& value) {
    scene->globals.insert_or_assign(std::string(name), value);
}

std::shared_ptr<SkyMaterial> Skybox() {
    return scene->skybox;
}
void SetSkybox(std::shared_ptr<SkyMaterial> material) {
    scene->skybox = std::move(material);
}

SkyLight* Sun() {
    return scene->sun;
}
void SetSun(SkyLight* light) {
    scene->sun = light;
}

}  // namespace SkyScene
}  // namespace rf
