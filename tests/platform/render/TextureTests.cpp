/*
 * Checks textures mostly by what they put on screen: a test builds a fixture, sets up a texture, a
 * material and the shared lighting or pipeline settings, renders a frame and counts the pixels
 * near an expected colour. An unlit quad shows texels as they are, while cubes serve for
 * reflections and the palette offset. Where a test renders twice, the first frame is the baseline
 * that shows the later change made the difference.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Assets.h"
#include "platform/render/Lighting.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

TEST(Textures, BakedEffectTexturesLoadByNameAndStayReadable) {
    TestWorld world;
    for (const std::string_view name : {"smoke", "spark", "bullet_hole", "blood", "noise"}) {
        SCOPED_TRACE(name);
        const auto texture = Assets::Load<Texture2D>(name);
        ASSERT_TRUE(texture);
        EXPECT_GE(texture->Size().x, 32);
        // One stored pixel for each texel: the whole picture can still be read after loading.
        EXPECT_EQ(texture->Pixels().pixels.size(), size_t(texture->Size().x * texture->Size().y));
    }
    // Texel (16, 16) is the middle only if the spark is 32 texels wide, while the loop above asks
    // for at least 32, so a larger spark needs other coordinates here.
    const Color32 centre = Assets::Load<Texture2D>("spark")->GetPixel(16, 16);
    EXPECT_GT(centre.a, 200) << "a spark is bright in the middle";
    EXPECT_LT(Assets::Load<Texture2D>("spark")->GetPixel(0, 0).a, 30);
    // An unknown name throws instead of giving an empty pointer.
    EXPECT_THROW(Assets::Load<Texture2D>("no_such_picture"), AssetError);
}

/// A quad facing the camera, unlit with the texture over it once and v rising upwards as the mesh's uv does.
void AddTexturedQuad(const TexturePtr& texture) {
    MaterialPtr material = RenderFixture::Unlit(colors::white);
    material->SetTexture("_MainTex", texture);
    // The corners run bottom left, top left, bottom right, top right, with normals pointing back
    // at the camera.
    std::vector<StandardVertex> vertices{{{-1, -1, 3}, axis::back, {0, 0}},
                                         {{-1, 1, 3}, axis::back, {0, 1}},
                                         {{1, -1, 3}, axis::back, {1, 0}},
                                         {{1, 1, 3}, axis::back, {1, 1}}};
    auto quad = std::make_shared<Mesh>();
    // Both triangles share the edge from 1 to 2 and wind clockwise with x to the right and y up.
    // Swapping two indices in one of them would turn that half the other way.
    quad->Set(std::move(vertices), {0, 1, 2, 2, 1, 3});
    SceneObject& object = SceneObject::Create("Quad");
    object.Add<MeshFilter>().mesh = quad;
    object.Add<MeshRenderer>().SetMaterial(material);
}

TEST(Textures, ARenderedTextureShowsTopRowUp) {
    RenderFixture fixture;
    Picture picture({2, 2}, {0, 0, 255, 255});
    picture.At(0, 0) = picture.At(1, 0) = {255, 0, 0, 255};  // The top row is red.
    auto texture = std::make_shared<Texture2D>(picture);
    // Point filtering keeps red and blue unmixed, so that both can be counted by their exact
    // colour.
    texture->filter = FilterMode::Point;
    AddTexturedQuad(texture);
    const Picture image = fixture.Frame();
    // Row 0 is the top of a picture, so a smaller y lies higher: the red row must come out above
    // the blue one.
    EXPECT_LT(Centroid(image, {255, 0, 0, 255}).y, Centroid(image, {0, 0, 255, 255}).y);
}

TEST(Textures, CubemapFacesAreReadableAndSmoothSurfacesReflectThem) {
    RenderFixture fixture;
    auto cube = std::make_shared<Cubemap>(4);
    // All six faces get the same magenta, so the result does not depend on which way a reflection
    // points.
    for (int face = 0; face < 6; ++face) cube->SetFace(face, Picture({4, 4}, {255, 0, 255, 255}));
    EXPECT_EQ(cube->GetPixel(3, 1, 2), (Color32{255, 0, 255, 255}));
    MaterialPtr mirror = Material::Create("Rubblefield/Lit");
    mirror->SetColor("_Color", colors::white);
    mirror->SetFloat("_Metallic", 1.0f);
    mirror->SetFloat("_Smoothness", 1.0f);
    fixture.AddCube({0.0f, 0.0f, 3.0f}, mirror);
    // With black ambient light, magenta in the frames below can come only from the cubemap.
    Lighting::Scene().ambientSky = Lighting::Scene().ambientEquator = Lighting::Scene().ambientGround = colors::black;
    EXPECT_EQ(CountPixels(fixture.Frame(), {255, 0, 255, 255}, 60), 0);
    Lighting::Scene().reflection = cube;
    EXPECT_GT(CountPixels(fixture.Frame(), {255, 0, 255, 255}, 60), 100);
}

TEST(Textures, AOneVoxelCubeShowsItsPaletteColourThroughTheStripOffset) {
    RenderFixture fixture;
    Lighting::Scene().ambientSky = Lighting::Scene().ambientEquator = Lighting::Scene().ambientGround = colors::white;
    // The strip is red but for texel 5, which is green, so the colour shown tells which index was
    // sampled.
    Picture strip({256, 1}, {255, 0, 0, 255});
    strip.At(5, 0) = {0, 255, 0, 255};
    auto palette = std::make_shared<Texture2D>(strip);
    // Blending between texels would mix the green with its red neighbours.
    palette->filter = FilterMode::Point;
    MaterialPtr voxels = Material::Create("Rubblefield/VoxelPalette");
    voxels->SetTexture("_BaseMap", palette);
    SceneObject& cube = fixture.AddCube({0.0f, 0.0f, 3.0f}, voxels);  // Its u is 0 on every vertex.
    EXPECT_GT(CountPixels(fixture.Frame(), {255, 0, 0, 255}, 40), 100) << "index 0 without an offset";
    PropertyBlock block;
    // The last two numbers shift u and v. Texel 5 spans 5/256 to 6/256, and the added half puts u
    // at its middle, about 0.0215, away from both edges where rounding could pick a neighbour.
    block.SetVector("_BaseMap_ST", {1.0f, 1.0f, (5.0f + 0.5f) / 256.0f, 0.0f});
    cube.Get<MeshRenderer>()->SetPropertyBlock(block);
    EXPECT_GT(CountPixels(fixture.Frame(), {0, 255, 0, 255}, 40), 100);
}

/// Eight texels a side whose levels tell apart: red is a checker of single texels, which the first halving evens
/// out, and green a checker of 2 x 2 blocks, which the second evens out.
Picture LevelPattern() {
    Picture picture({8, 8}, {});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Along the top row the pairs of red and green run (0, 0), (255, 0), (0, 255), (255,
            // 255). Halving averages each 2 x 2 block: red becomes about 128 everywhere while
            // green stays 0 or 255, and the next halving brings green to 128 too.
            picture.At(x, y) = {uint8_t((x + y) % 2 * 255), uint8_t((x / 2 + y / 2) % 2 * 255), 0, 255};
        }
    }
    return picture;
}

TEST(Textures, TheMipmapLimitDropsTheFinestLevelsOfAChainOnly) {
    // What a level looks like up close: one texel of red alone, red evened out, and both evened out.
    constexpr Color32 full{255, 0, 0, 255}, half{128, 255, 0, 255}, quarter{128, 128, 0, 255};
    struct Case {
        std::string_view name;
        int limit;
        bool mipMaps, ignoreLimit;
        Color32 shown;
    };
    // Eight texels a side give a chain of 8, 4, 2 and 1, so a limit of 9 lies past its end. From
    // the third level on every texel is the same, which is why limits 2 and 9 expect the same
    // colour.
    const Case cases[] = {
        {"no limit", 0, true, false, full},
        {"one level dropped", 1, true, false, half},
        {"two levels dropped", 2, true, false, quarter},
        {"a limit past the chain keeps its last level", 9, true, false, quarter},
        {"a picture without a chain", 2, false, false, full},
        {"a picture that ignores the limit", 2, true, true, full},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RenderFixture fixture;
        Lighting::Pipeline().globalTextureMipmapLimit = test.limit;
        auto texture = std::make_shared<Texture2D>(LevelPattern());
        texture->filter = FilterMode::Point;
        texture->mipMaps = test.mipMaps;
        texture->ignoreMipmapLimit = test.ignoreLimit;
        AddTexturedQuad(texture);  // Drawn larger than its texels, so that the first level sampled is what shows.
        const Picture image = fixture.Frame();
        // Looking for all three colours catches a wrong level twice: its own colour turns up, and
        // the expected one is missing.
        for (const Color32 level : {full, half, quarter}) {
            if (level == test.shown) {
                EXPECT_GT(CountPixels(image, level, 40), 100);
            } else {
                EXPECT_EQ(CountPixels(image, level, 40), 0) << int(level.r) << ", " << int(level.g);
            }
        }
    }
}

TEST(Textures, APictureReplacedUnderTheMipmapLimitIsSampledFromItsNewChain) {
    RenderFixture fixture;
    Lighting::Pipeline().globalTextureMipmapLimit = 1;
    // A plain picture has the same colour on every level, so the colour tells only which picture
    // the chain was made from.
    auto texture = std::make_shared<Texture2D>(Picture({8, 8}, {0, 0, 255, 255}));
    texture->mipMaps = true;
    AddTexturedQuad(texture);
    // This frame must come before the replacement: it puts the old picture to use, so that
    // something stale could remain.
    EXPECT_GT(CountPixels(fixture.Frame(), {0, 0, 255, 255}), 100);
    texture->SetPixels(Picture({8, 8}, {0, 255, 0, 255}));
    const Picture image = fixture.Frame();
    EXPECT_GT(CountPixels(image, {0, 255, 0, 255}), 100);
    EXPECT_EQ(CountPixels(image, {0, 0, 255, 255}), 0) << "halved from the old picture";
}

}  // namespace
}  // namespace rf
