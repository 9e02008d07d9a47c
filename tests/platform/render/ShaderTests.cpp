/*
 * Checks that the shaders load and compile in every variant, and that keywords, both global and
 * passed in, select the expected variant bits. Global keywords outlive a single call, so the tests
 * that enable one disable it again. The rest covers failures: how compile errors are given file
 * names, and what a missing shader is replaced by.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderVariant.h"

namespace rf {
namespace {

TEST(Shaders, EveryShaderCompilesInEveryKeywordVariant) {
    RenderFixture fixture;
    const std::vector<std::string> files = Shader::AllNames();
    // An empty list would let the loop pass without compiling anything.
    ASSERT_GT(files.size(), 10u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::filesystem::path path(file);
        const std::string name = std::filesystem::path(file).replace_extension().generic_string();
        // The extension chooses the loader, and both loaders take the name without it:
        // Rubblefield/Lit.shader is looked up as Rubblefield/Lit.
        const ShaderPtr shader = path.extension() == ".compute" ? Shader::LoadCompute(name) : Shader::Find(name);
        ASSERT_TRUE(shader);
        for (int pass = 0; pass < shader->PassCount(); ++pass) {
            for (const auto& keywords : shader->AllVariants()) {
                EXPECT_TRUE(shader->Compile(pass, keywords)) << shader->PassName(pass) << " " << keywords.size();
            }
        }
    }
}

TEST(Shaders, VoxelShadersDeclareTheQualityKeywordsAndTheFade) {
    RenderFixture fixture;
    for (const std::string_view name : {"Rubblefield/VoxelLit", "Rubblefield/VoxelPalette"}) {
        SCOPED_TRACE(name);
        const ShaderPtr shader = Shader::Find(name);
        ASSERT_TRUE(shader);
        // Fade, potato, normals, atlas and unfiltered shadows, each on or off, by the sun's shadows: none, one
        // cascade or several.
        EXPECT_EQ(shader->AllVariants().size(), 96u);
        // Zero is a valid index, that of the first pass.
        EXPECT_GE(shader->FindPass("ShadowCaster"), 0);
    }
}

/// A draw that is not fading takes the variant without the fade, whose program discards nothing; a fading one keeps it.
TEST(Shaders, OnlyAFadingDrawTakesTheFadeWhileItIsOn) {
    RenderFixture fixture;
    const int duration = ShaderProperties::PropertyToId("_PoolFadeDuration");
    for (const std::string_view name : {"Rubblefield/VoxelLit", "Rubblefield/VoxelPalette"}) {
        SCOPED_TRACE(name);
        const ShaderPtr shader = Shader::Find(name);
        ASSERT_TRUE(shader);
        // The loop's previous round leaves the keyword on, so it is turned off before the plain
        // bits are read.
        Shader::DisableKeyword("_POOL_FADE_ON");
        const uint32_t plain = shader->KeywordBits({});
        Shader::EnableKeyword("_POOL_FADE_ON");
        const uint32_t fading = shader->KeywordBits({});
        ASSERT_NE(plain, fading);
        const auto with = [&](float value) {
            // The callback stands in for a draw's property values: the fade's duration is the
            // value under test and every other property reads 0.
            return shader->DrawnKeywordBits(fading, [&](int id) { return id == duration ? value : 0.0f; });
        };
        EXPECT_EQ(with(0.0f), plain);
        EXPECT_EQ(with(0.16f), fading);
        // Here every property reads 1, the duration too, yet the fade stays off because its
        // keyword was not among the bits passed in.
        EXPECT_EQ(shader->DrawnKeywordBits(plain, [&](int) { return 1.0f; }), plain) << "nothing is added";
    }
    Shader::DisableKeyword("_POOL_FADE_ON");
}

TEST(Shaders, ErrorsNameTheFileAndLine) {
    const std::vector<std::string> files{"Common.glsl", "Rubblefield/Lit.shader"};
    // The number before the first colon is an index into the file list: 0 becomes Common.glsl and
    // 1 the shader. The two messages differ in where that number stands, and the trailing line
    // break is dropped.
    EXPECT_EQ(ShaderCompiler::NameLines("0:12(5): error: x undeclared\n", files),
              "Common.glsl:12(5): error: x undeclared");
    EXPECT_EQ(ShaderCompiler::NameLines("ERROR: 1:3: 'y' : syntax error", files),
              "ERROR: Rubblefield/Lit.shader:3: 'y' : syntax error");
}

TEST(Shaders, AMissingShaderIsLoggedAndDrawsWithTheFallback) {
    RenderFixture fixture;
    const MaterialPtr material = Material::Create("Nowhere/Nothing");
    EXPECT_EQ(fixture.world.log.Take("Nowhere/Nothing.shader"), 1);
    ASSERT_TRUE(material->GetShader());
    EXPECT_EQ(material->GetShader()->Name(), "Hidden/Rubblefield/Error");
}

TEST(Shaders, GlobalKeywordsChooseTheVariant) {
    RenderFixture fixture;
    const ShaderPtr shader = Shader::Find("Rubblefield/VoxelLit");
    const uint32_t plain = shader->KeywordBits({});
    Shader::EnableKeyword("_POOL_FADE_ON");
    const uint32_t fading = shader->KeywordBits({});
    Shader::DisableKeyword("_POOL_FADE_ON");
    EXPECT_NE(plain, fading);
    // The global keyword is off again by now, so the fading bits can only come from the name
    // passed in.
    EXPECT_EQ(shader->KeywordBits({"_POOL_FADE_ON"}), fading);
    // A keyword that the shader does not declare has no bit and changes nothing.
    EXPECT_EQ(shader->KeywordBits({"_NOT_DECLARED"}), plain);
}

}  // namespace
}  // namespace rf
