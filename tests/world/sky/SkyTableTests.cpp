/*
 * Checks the baked sky tables and cloud cube maps for physical sense, and the file formats for
 * loss. The first two tests find their assets by name and need a world for that; the last works on
 * small data made in memory. A file that cannot be decoded has to raise an AssetError that names
 * it, so that a broken asset can be traced.
 */
#include <gmock/gmock.h>

#include "platform/core/Json.h"
#include "support/TestWorld.h"
#include "world/sky/CloudCubemap.h"
#include "world/sky/CloudStates.h"
#include "world/sky/SkyTable.h"

namespace rf {
namespace {

TEST(SkyTables, TheBakedTransmittanceReddensTheLowSunAndIsReadInsideItsEnds) {
    TestWorld world;
    const auto table = SkyTable::Find("sky/transmittance");
    ASSERT_TRUE(table);
    // Overhead, the coordinate lands one past the last column.
    EXPECT_EQ(GetValFromLut(*table, 1.0f), Vec3(table->Texel(table->Width() - 1, 0)));
    // Heights above 1 read the same end of the table, while a sun below the horizon gives black.
    EXPECT_EQ(GetValFromLut(*table, 2.0f), GetValFromLut(*table, 1.0f));
    EXPECT_EQ(GetValFromLut(*table, -0.1f), Vec3(0.0f));
    const Vec3 noon = GetValFromLut(*table, 0.9f), evening = GetValFromLut(*table, 0.05f);
    EXPECT_GT(noon.b, 0.6f);
    // Low light crosses more air, which takes blue first and then green: red ends up more than
    // four times as strong as blue.
    EXPECT_GT(evening.r, 2.0f * evening.g);
    EXPECT_GT(evening.g, 2.0f * evening.b);
    const auto scattering = SkyTable::Find("sky/multiscattering");
    ASSERT_TRUE(scattering);
    // By day the air's many bounces are blue.
    const Vec4 day = scattering->Texel(scattering->Width() - 1, 0);
    EXPECT_GT(day.b, day.r);
    EXPECT_EQ(SkyTable::Find("sky/nothing"), nullptr);
}

TEST(SkyTables, TheCloudStatesGrowFromAFewCloudsToAClosedCover) {
    TestWorld world;
    // Below any possible cover, so that the first state passes the comparison even if it has no
    // clouds.
    float last = -1.0f;
    for (size_t i = 0; i < CloudStates::states.size(); ++i) {
        SCOPED_TRACE(i);
        const auto state = CloudCubemap::Find(CloudStates::ResourcePath(i));
        ASSERT_TRUE(state);
        float cover = 0.0f;
        // The pixels are six equal faces in a row, and the upward one is the third. With faces of
        // 4 by 4 that is 16 pixels starting at 32 of 96.
        const auto upper = state->Pixels().subspan(2 * state->Pixels().size() / 6, state->Pixels().size() / 6);
        for (const Color32 pixel : upper)
            cover += static_cast<float>(pixel.a) / 255.0f / static_cast<float>(upper.size());
        EXPECT_GT(cover, last);
        last = cover;
    }
    EXPECT_GT(last, 0.99f);
}

TEST(SkyTables, CubeFacesAndFilesRoundTrip) {
    constexpr int size = 4;
    std::vector<Color32> pixels;
    // The alpha runs from 255 down to 160 without repeating, so it alone identifies each of the 96
    // pixels. The green wraps past 255, which does no harm here.
    for (int i = 0; i < 6 * size * size; ++i) pixels.push_back({uint8_t(i), uint8_t(i * 3), 7, uint8_t(255 - i)});
    const CloudCubemap cubemap(size, pixels);
    for (int face = 0; face < 6; ++face) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The direction through a pixel has to lead back to that same pixel, so the two
                // mappings are inverses on every face, edges and corners included.
                const Vec3 direction = CubemapFaceDirection(static_cast<CubeFace>(face), x, y, size);
                ASSERT_EQ(cubemap.GetColorFromDirection(direction).a,
                          cubemap.Pixel(static_cast<CubeFace>(face), x, y).ToColor().a)
                    << face << " " << x << " " << y;
            }
        }
    }
    EXPECT_TRUE(std::ranges::equal(CloudCubemap::Decode(cubemap.Encode(), "a.cube")->Pixels(), pixels));
    // A zero direction points at no face, yet it has to give a defined pixel and not read outside
    // the cube.
    EXPECT_EQ(cubemap.GetColorFromDirection(Vec3(0.0f)).a, cubemap.Pixel(CubeFace::NegativeX, 0, 0).ToColor().a);

    std::vector<uint8_t> bytes = cubemap.Encode();
    // One byte short, the data no longer matches its size.
    bytes.pop_back();
    EXPECT_THAT([&] { CloudCubemap::Decode(bytes, "clouds/bad.cube"); },
                testing::ThrowsMessage<AssetError>(testing::HasSubstr("clouds/bad.cube")));
    // Negative, fractional and very small values are compared exactly, so the format may neither
    // clamp nor round them.
    const SkyTable table(2, 1, {Vec4(1, 2, 3, 4), Vec4(-1, 0.5f, 1e-9f, 0)});
    EXPECT_TRUE(std::ranges::equal(SkyTable::Decode(table.Encode(), "t.lut")->Texels(), table.Texels()));
    EXPECT_THAT(
        [&] {
            SkyTable::Decode(std::vector<uint8_t>{'R', 'F'}, "bad.lut");
        },
        testing::ThrowsMessage<AssetError>(testing::HasSubstr("bad.lut")));
}

}  // namespace
}  // namespace rf
