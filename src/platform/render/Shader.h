#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ShaderProperties.h"

namespace rf {

enum class BlendMode : uint8_t { Off, Alpha, Additive, Premultiplied };
enum class CullMode : uint8_t { Back, Front, Off };
enum class DepthTest : uint8_t { LessEqual, Always, Greater };

/// Where a material draws. The opaque pass takes queues below Decal, the decal pass those up to Transparent, and the
/// transparent pass, sorted back to front, the rest.
namespace RenderQueue {
inline constexpr int background = 1000;
inline constexpr int opaque = 2000;
inline constexpr int alphaTest = 2450;
inline constexpr int decal = 2480;
inline constexpr int transparent = 3000;
inline constexpr int overlay = 4000;
}  // namespace RenderQueue

enum class StencilCompare : uint8_t { Always, Equal, NotEqual, LessEqual, GreaterEqual, Never };
enum class StencilOperation : uint8_t { Keep, Zero, Replace, IncrementSaturate, DecrementSaturate };

/// Masks, such as the canvas's nested stencil masks. Off by default.
struct StencilState {
    bool enabled = false;
    uint8_t reference = 0;
    StencilCompare compare = StencilCompare::Always;
    StencilOperation pass = StencilOperation::Keep;  ///< What a fragment that passes does to the stencil.
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
};

struct RenderState {
    int queue = RenderQueue::opaque;
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    DepthTest depthTest = DepthTest::LessEqual;
    bool colorWrite = true;  ///< Off for what only writes the stencil or the depth.
    StencilState stencil;
};

/// A GLSL ES program from "shaders/<name>.shader" in the assets, with its passes. Each set of keywords that it
/// declares (`#pragma keywords _ _FOG_ON`) is compiled once, when first drawn, and cached.
class Shader {
public:
    /// Null, with a logged error that names the file, when there is no such shader.
    static std::shared_ptr<Shader> Find(std::string_view name);

    /// The shader and compute files in the assets, such as "Rubblefield/Lit.shader" and "GrassCull.compute".
    static std::vector<std::string> AllNames();

    const std::string& Name() const { return _name; }
    const std::vector<std::vector<std::string>>& KeywordGroups() const { return _keywordGroups; }
    int PassCount() const { return static_cast<int>(_passes.size()); }
    std::string_view PassName(int pass) const { return _passes.at(size_t(pass)).name; }
    /// -1 when there is no such pass.
    int FindPass(std::string_view name) const;
    /// Whether some pass declares a uniform of that name.
    bool DeclaresProperty(std::string_view name) const;
    const RenderState& DefaultState(int pass = 0) const { return _passes.at(size_t(pass)).state; }

    /// Compiles one variant of one pass now. False, with the error logged, when it does not build.
    bool Compile(int pass, const std::vector<std::string>& keywords);

    /// Every combination of the declared keyword groups: what a test compiles.
    std::vector<std::vector<std::string>> AllVariants() const;

    // Global values, read where neither the renderer's block nor the material has the property.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalInt(std::string_view name, int value);
    static void SetGlobalVector(std::string_view name, const Vec4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalMatrix(std::string_view name, const Mat4& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static void SetGlobalBuffer(std::string_view name, std::shared_ptr<GraphicsBuffer> buffer);
    static ShaderProperties& Globals();

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static void SetKeyword(std::string_view keyword, bool enabled);
    static bool IsKeywordEnabled(std::string_view keyword);

    struct Pass;
    struct Variant;

    ~Shader();

    /// For the renderer: the program of this pass for these keywords, compiled if need be; null if it fails.
    Variant* Select(int pass, uint32_t keywordBits);
    /// The bit of each declared keyword that is on, from the material's own and the global ones.
    uint32_t KeywordBits(const std::vector<std::string>& materialKeywords) const;
    /// `keywordBits` less the keywords whose code acts only where a number is above zero
    /// (`#pragma keyword_property _FADE_ON _FadeDuration`) and that this draw's number, from `number`, is not.
    uint32_t DrawnKeywordBits(uint32_t keywordBits, const std::function<float(int propertyId)>& number) const;
    bool HasKeywordProperties() const { return !_keywordProperties.empty(); }

    struct Pass {
        std::string name;
        RenderState state;
        std::string source;
        std::vector<std::unique_ptr<Variant>> variants;
        std::vector<uint32_t> variantBits;
    };

    /// For compute programs: loads "shaders/<file>" whose passes are kernels.
    static std::shared_ptr<Shader> LoadCompute(std::string_view name);

private:
    friend struct ShaderLoader;

    static std::shared_ptr<Shader> Load(std::string_view name, std::string_view extension, bool compute);

    bool _compute = false;
    std::string _name;
    std::string _file;
    std::vector<std::string> _sourceFiles;  ///< By the numbers that #line gives them, for error messages.
    std::vector<std::vector<std::string>> _keywordGroups;
    std::vector<std::string> _keywords;  ///< Bit i is _keywords[i].
    struct KeywordProperty {
        std::string keyword;
        int propertyId = -1;
        uint32_t bit = 0;  ///< The keyword's bit, found once the shader's keywords are known; 0 when undeclared.
    };
    std::vector<KeywordProperty> _keywordProperties;
    std::vector<Pass> _passes;
};

using ShaderPtr = std::shared_ptr<Shader>;

}  // namespace rf
