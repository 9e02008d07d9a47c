#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Shader.h"

namespace rf {

/// A shader with values, keywords and a render state. Renderers share materials; per-renderer values go in their
/// property block.
class Material : public ShaderProperties {
public:
    explicit Material(ShaderPtr shader);
    Material(const Material& other);

    /// A material of the named shader; with the fallback shader, and a logged error, when there is none.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    std::string name;
    RenderState state;

    const ShaderPtr& GetShader() const { return _shader; }
    /// Takes the new shader's render state.
    void SetShader(ShaderPtr shader);

    int RenderQueue() const { return state.queue; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return _keywords; }

    /// A pass that is off is skipped by every draw; grass turns its shadow pass off this way.
    void SetShaderPassEnabled(std::string_view pass, bool enabled);
    bool GetShaderPassEnabled(std::string_view pass) const;

    /// Never reused; materials are sorted by it.
    uint64_t SortId() const { return _sortId; }

private:
    ShaderPtr _shader;
    std::vector<std::string> _keywords;
    std::vector<std::string> _disabledPasses;
    uint64_t _sortId;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace rf
