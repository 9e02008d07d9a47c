#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "world/sky/CloudCubemap.h"
#include "world/sky/SkyLight.h"

// What the sky's shaders read, as the sky components leave it. The names are the contract with those shaders.
//
// RENDERER SEAM: these stand in for the sky material and the shader globals until the renderer is in; it will upload
// them, or the components will write its own material and globals instead.
namespace rf {

/// The sky material's values, by property name. Only the properties that its shader declares count as present.
class SkyMaterial final : public Object {
public:
    /// The properties of the sky shader.
    static constexpr std::array<std::string_view, 6> skyShaderProperties{"_Rotation",   "_StarsRotation", "_Clouds2D_A",
                                                                         "_Clouds2D_B", "_CloudsMorph",   "_Exposure"};

    explicit SkyMaterial(std::span<const std::string_view> properties = skyShaderProperties);

    bool HasProperty(std::string_view name) const { return _declared.contains(name); }

    /// 0 for a missing material or property.
    static float SafeGetFloat(const SkyMaterial* material, std::string_view name);

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::shared_ptr<const CloudCubemap> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<const CloudCubemap> texture);

private:
    std::set<std::string, std::less<>> _declared;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, std::shared_ptr<const CloudCubemap>, std::less<>> _textures;
};

/// The scene-wide values: shader globals, the sky material and the light that the scene calls its sun.
namespace SkyScene {

float GetFloat(std::string_view name);
void SetFloat(std::string_view name, float value);
Vec4 GetVector(std::string_view name);
void SetVector(std::string_view name, const Vec4& value);

std::shared_ptr<SkyMaterial> Skybox();
void SetSkybox(std::shared_ptr<SkyMaterial> material);

SkyLight* Sun();
void SetSun(SkyLight* light);

}  // namespace SkyScene
}  // namespace rf
