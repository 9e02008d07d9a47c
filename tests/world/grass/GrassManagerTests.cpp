/*
 * Checks the grass from its hash and mesh through placement in zones to culling, drawing, quality
 * presets and disabling. CollectInstances works before the manager has started, which the zone
 * tests rely on; the drawing tests call Start first, then step frames and read buffers, counters
 * or screenshots. The count kept by the compute pass is compared with a CPU version of the same
 * test, and its picture with that of the fallback. What should affect the first build has to be
 * set before the first step.
 */
#include <gtest/gtest.h>

#include "Graphics/GraphicsManager.h"
#include "GrassFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/Video.h"

namespace rf {
namespace {

/// The blades that the shaders' test keeps, worked out on the CPU from the same globals.
int KeptOnTheCpu(const std::vector<GrassInstance>& blades, const Camera& camera, float maxDistance, float radius) {
    const std::array<Vec4, 6> planes = camera.FrustumPlanes();
    int kept = 0;
    for (const GrassInstance& blade : blades) {
        // Each blade is tested as a sphere. Its centre rises with the scale, but its reach does
        // not shrink below the radius: with a radius of 0.5, a scale of 0.8 gives a centre 0.4 up
        // and a reach of 0.5, a scale of 1.2 gives 0.6 for both. A change here or in the shader
        // alone breaks the exact match of the counts.
        const Vec3 centre = blade.position + Vec3(0.0f, radius * blade.scale, 0.0f);
        const float reach = radius * std::max(blade.scale, 1.0f);
        // Distance is measured to the blade's root, not to the centre of its sphere.
        bool inside = Distance(blade.position, camera.Owner().Position()) <= maxDistance;
        // The plane normals point inwards, so a blade is out once its centre lies more than its
        // reach behind a plane; a sphere that straddles a plane is kept.
        for (const Vec4& plane : planes) inside = inside && Dot(Vec3(plane), centre) + plane.w >= -reach;
        kept += inside ? 1 : 0;
    }
    return kept;
}

uint32_t DrawnInstances(const GrassManager& grass) {
    uint32_t count = 0;
    // Indirect draw arguments begin with the index count; the instance count is the second 32-bit
    // word, hence byte 4.
    std::memcpy(&count, grass.ArgsBuffer()->GetData().data() + 4, sizeof(count));
    return count;
}

TEST(GrassHash, MatchesItsReferenceValues) {
    EXPECT_EQ(GrassManager::HashFloat01(0, 0, 0), 0.0f);
    EXPECT_NEAR(GrassManager::HashFloat01(0, 0, 1), 0.8328f, 1e-4f);
    // Negative cells wrap as unsigned integers rather than overflow.
    const float negative = GrassManager::HashFloat01(-5, -7, 3);
    EXPECT_GE(negative, 0.0f);
    EXPECT_LE(negative, 1.0f);
}

TEST(GrassMesh, ThreeQuadsCrossAtSixtyDegrees) {
    const MeshPtr mesh = GrassManager::CreateGrassMesh(3, 0.6f, 0.8f);
    EXPECT_EQ(mesh->name, "GrassCrossQuad");
    ASSERT_EQ(mesh->VertexCount(), 12u);
    ASSERT_EQ(mesh->Indices().size(), 18u);
    for (int quad = 0; quad < 3; ++quad) {
        SCOPED_TRACE(quad);
        // Vertex 1 of a quad is a bottom corner half a width out: 0.3 for a width of 0.6, at 0, 60
        // and 120 degrees. Vertex 3 is a top corner at the full height.
        const Vec3 right = mesh->Position(size_t(quad * 4 + 1));
        EXPECT_NEAR(std::atan2(right.z, right.x) * radToDeg, 60.0f * float(quad), 1e-3f);
        EXPECT_NEAR(Length(right), 0.3f, 1e-5f);
        EXPECT_NEAR(mesh->Position(size_t(quad * 4 + 3)).y, 0.8f, 1e-6f);
        const auto first = mesh->Indices().subspan(size_t(quad * 6), 6);
        // Four vertices a quad, so quad 2 starts at 8 and has the triangles 8, 10, 9 and 9, 10,
        // 11. They share the diagonal from 9 to 10 and wind the same way.
        const uint32_t b = uint32_t(quad * 4);
        EXPECT_EQ(std::vector(first.begin(), first.end()),
                  (std::vector<uint32_t>{b, b + 2, b + 1, b + 1, b + 2, b + 3}));
    }
    EXPECT_NEAR(mesh->LocalBounds().max.y, 0.8f, 1e-6f);
}

TEST(GrassZones, BoxZonesGrowOnlyOnGroundInsideTheirHeightAndSlope) {
    struct Case {
        const char* name;
        Vec3 centre;
        float minSlopeY;
        bool grows;
    };
    // A zone 2 high reaches 1 above and below its centre: centred at 0 it takes in the floor at y
    // = 0, centred at 3 it spans 2 to 4 and misses it. The normal of flat ground has y = 1, so a
    // limit of 1.01 rules it out.
    const Case cases[] = {{"on the floor", {0.0f, 0.0f, 5.0f}, 0.7f, true},
                          {"above the floor", {0.0f, 3.0f, 5.0f}, 0.7f, false},
                          {"steeper limit than flat", {0.0f, 0.0f, 5.0f}, 1.01f, false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        GrassFixture fixture;
        // Without jitter the blades keep to their cells, so they stay within 2 m of the zone's
        // centre.
        fixture.settings->jitterAmount = 0.0f;
        fixture.AddZone(each.centre, {4.0f, 2.0f, 4.0f}).minSlopeY = each.minSlopeY;
        const std::vector<GrassInstance> blades = fixture.grass->CollectInstances();
        // 2 blades a square metre: cells of 0.707 m, 6 along each side of 4 m.
        EXPECT_EQ(blades.size(), each.grows ? 36u : 0u);
        for (const GrassInstance& blade : blades) {
            EXPECT_NEAR(blade.position.y, 0.0f, 1e-4f);
            EXPECT_LE(std::abs(blade.position.x), 2.0f);
            EXPECT_GE(blade.scale, fixture.settings->minScale);
            EXPECT_LE(blade.scale, fixture.settings->maxScale);
            EXPECT_LE(blade.rotation, pi);
        }
    }
}

TEST(GrassZones, ATerrainLayerMasksTheGrassAndAMissingLayerIsReported) {
    for (const int layer : {1, 5}) {
        SCOPED_TRACE(layer);
        GrassFixture fixture;
        SceneObject& ground = SceneObject::Create("Meadow");
        // The terrain is 20 m wide and so spans x from -10 to 10, which makes x < 0 its west half.
        ground.SetPosition({-10.0f, 0.0f, 0.0f});
        // 9 by 9 samples of 0.2, times a height of 5, put the ground at y = 1, clear of the
        // fixture's floor at 0.
        auto flat = std::make_shared<TerrainData>(TerrainData{9, {20.0f, 5.0f, 20.0f}, std::vector<float>(81, 0.2f)});
        Terrain& terrain = ground.Add<Terrain>();
        terrain.SetData(flat);
        terrain.SetLayers({{}, {}, {}});
        // Layer 1 covers the west half of the paint, layer 0 the rest.
        TerrainAlphamaps paint = TerrainAlphamaps::Filled(16, 16, 3);
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 8; ++column) {
                paint.Set(row, column, 0, 0.0f);
                paint.Set(row, column, 1, 1.0f);
            }
        }
        terrain.SetAlphamaps(paint);
        GrassTerrainZone& zone = ground.Add<GrassTerrainZone>();
        zone.grassLayerIndex = layer;
        const std::vector<GrassInstance> blades = fixture.grass->CollectInstances();
        const int west = int(std::ranges::count_if(blades, [](const auto& blade) { return blade.position.x < 0.0f; }));
        EXPECT_NEAR(blades.front().position.y, 1.0f, 1e-4f);
        if (layer == 1) {
            EXPECT_EQ(fixture.world.log.Take("Alphamap layer 1"), 1);
            // The half measures 20 by 10 m, about 400 blades at 2 a square metre, so 300 leaves
            // room for rounding. The equality then says that none grew in the east.
            EXPECT_GT(west, 300);
            EXPECT_EQ(west, int(blades.size()));
        } else {
            EXPECT_EQ(fixture.world.log.Take("grassLayerIndex=5 но у terrain только 3 слоёв"), 1);
            // A layer that the terrain lacks is reported but does not stop the grass, which still
            // grows on the east half.
            EXPECT_GT(int(blades.size()) - west, 300);
        }
    }
}

TEST(GrassDrawing, TheComputePassKeepsWhatTheCpuKeepsInOneDrawCall) {
    GrassFixture fixture;
    fixture.AddZone({0.0f, 0.0f, 10.0f}, {40.0f, 2.0f, 40.0f});
    fixture.Start();
    // The dispatch and counter checks below mean something only on the compute path, so the test
    // ends here without it.
    ASSERT_TRUE(fixture.grass->UsesComputeCull());
    const int total = fixture.grass->TotalCount();
    const uint64_t drawsBefore = Graphics::Stats().drawCalls;
    fixture.world.Step();
    EXPECT_EQ(Graphics::Stats().drawCalls - drawsBefore, 2u) << "the grass, and the picture onto the screen";
    // One group for each 64 blades, rounded up: 64 blades take 1 group, 65 take 2.
    EXPECT_EQ(fixture.grass->LastDispatchGroups(), (total + 63) / 64);

    // Half the larger of the width and the tallest scaled height, plus 0.1 to spare. It must equal
    // the radius used for culling, because the counts are compared exactly.
    const float radius =
        std::max(fixture.settings->grassWidth, fixture.settings->grassHeight * fixture.settings->maxScale) * 0.5f +
        0.1f;
    const int expected =
        KeptOnTheCpu(fixture.grass->CollectInstances(), *fixture.camera, fixture.grass->MaxRenderDistance(), radius);
    // The two bounds keep the comparison from being trivial: some blades must be kept and some
    // culled.
    EXPECT_GT(expected, 100);
    EXPECT_LT(expected, total);
    // The buffer's counter and the instance count in the draw arguments have to agree, as the draw
    // call reads the second.
    EXPECT_EQ(fixture.grass->VisibleBuffer()->CounterValue(), uint32_t(expected));
    EXPECT_EQ(DrawnInstances(*fixture.grass), uint32_t(expected));
}

TEST(GrassDrawing, AFrameThatIsNotDrawnDispatchesNoCull) {
    GrassFixture fixture;
    fixture.AddZone({0.0f, 0.0f, 10.0f}, {40.0f, 2.0f, 40.0f});
    fixture.Start();
    // The fixture forces drawing on; lifting that lets the next step go undrawn, until a single
    // drawn frame is asked for below.
    Video::SetRasteriseAlways(false);
    fixture.world.Step();
    EXPECT_EQ(fixture.grass->LastDispatchGroups(), 0);
    Video::RasteriseNextFrames(1);
    fixture.world.Step();
    EXPECT_GT(fixture.grass->LastDispatchGroups(), 0);
}

TEST(GrassDrawing, TheFallbackDrawsTheSamePicture) {
    std::vector<Picture> pictures;
    for (const bool compute : {true, false}) {
        GrassFixture fixture(compute);
        fixture.AddZone({0.0f, 0.0f, 10.0f}, {40.0f, 2.0f, 40.0f});
        fixture.Start();
        EXPECT_EQ(fixture.grass->UsesComputeCull(), compute);
        if (!compute) {
            // The fallback culls nothing beforehand: its instance count is the total.
            EXPECT_EQ(DrawnInstances(*fixture.grass), uint32_t(fixture.grass->TotalCount()));
        }
        fixture.world.Step();
        pictures.push_back(Screenshot::Capture());
    }
    ASSERT_EQ(pictures[0].size, pictures[1].size);
    int lit = 0, different = 0;
    for (size_t i = 0; i < pictures[0].pixels.size(); ++i) {
        const Color32 a = pictures[0].pixels[i], b = pictures[1].pixels[i];
        // The background is black, so green above 20 counts as grass. Levels may differ by up to 8
        // before a pixel counts as different, and fewer than 1 in 100 of the lit count may do so:
        // under 10 for 1000 lit.
        lit += a.g > 20 ? 1 : 0;
        different += std::abs(a.g - b.g) > 8 ? 1 : 0;
    }
    EXPECT_GT(lit, 500) << "grass covers much of the picture";
    EXPECT_LT(different, lit / 100) << "only where blades at one depth meet, drawn in another order";
}

TEST(GrassDrawing, TheWindSwaysTheBladesOnlyWhileItIsOn) {
    for (const bool wind : {true, false}) {
        SCOPED_TRACE(wind);
        GrassFixture fixture;
        fixture.settings->windStrength = 0.5f;
        fixture.AddZone({0.0f, 0.0f, 4.0f}, {6.0f, 2.0f, 6.0f});
        // Set before the first frame. The loop ends on false, so the keyword is left off.
        Shader::SetKeyword("_GRASS_WIND", wind);
        fixture.Start();
        fixture.world.Step();
        const Picture before = Screenshot::Capture();
        fixture.world.Run(0.4s);
        const Picture after = Screenshot::Capture();
        int moved = 0;
        // No tolerance: with the wind off, the green of both frames must match exactly although
        // 0.4 s has passed.
        for (size_t i = 0; i < before.pixels.size(); ++i) moved += before.pixels[i].g != after.pixels[i].g ? 1 : 0;
        if (wind) {
            EXPECT_GT(moved, 100);
        } else {
            EXPECT_EQ(moved, 0);
        }
    }
}

TEST(GrassQuality, DensityDistanceAndTheSwitchFollowThePreset) {
    GrassFixture fixture;
    fixture.AddZone({0.0f, 0.0f, 5.0f}, {10.0f, 2.0f, 10.0f});
    fixture.Start();
    const int full = fixture.grass->TotalCount();
    ASSERT_GT(full, 0);

    GraphicsPresetSO preset;
    preset.grassDensityMultiplier = 0.5f;
    preset.grassRenderDistance = 80.0f;
    fixture.grass->ApplyQualitySettings(&preset);
    EXPECT_NEAR(float(fixture.grass->TotalCount()), float(full) * 0.5f, float(full) * 0.1f);
    EXPECT_EQ(fixture.grass->MaxRenderDistance(), 50.0f) << "capped by the settings";
    // Fading starts at 0.8 of the distance: 40 for 50 here, 24 for 30 further down.
    EXPECT_EQ(fixture.grass->FadeStartDistance(), 40.0f);
    EXPECT_EQ(Shader::Globals().GetFloat("_GrassMaxDist"), 50.0f);

    // The user's distance of 0 hides the grass but keeps its buffers; drawing resumes with a distance again.
    const GraphicsBufferPtr kept = fixture.grass->SourceBuffer();
    fixture.grass->SetRenderDistance(0.0f);
    EXPECT_FALSE(fixture.grass->GrassEnabled());
    EXPECT_EQ(fixture.grass->SourceBuffer(), kept);
    // The buffer is replaced at once, without a step. GrassEnabled is checked only after a
    // distance of 30 has been set.
    fixture.grass->ApplyQualitySettings(&preset);
    EXPECT_NE(fixture.grass->SourceBuffer(), kept) << "grass going from off to on is built again";
    fixture.grass->SetRenderDistance(30.0f);
    EXPECT_TRUE(fixture.grass->GrassEnabled());
    EXPECT_EQ(fixture.grass->FadeStartDistance(), 24.0f);

    // A multiplier of 0 leaves no blades, so both buffers go, unlike a distance of 0, which keeps
    // the source buffer.
    preset.grassDensityMultiplier = 0.0f;
    fixture.grass->ApplyQualitySettings(&preset);
    EXPECT_EQ(fixture.world.log.Take("[GrassManager] No grass instances. Check zones."), 1);
    EXPECT_FALSE(fixture.grass->SourceBuffer());
    EXPECT_FALSE(fixture.grass->ArgsBuffer());
}

TEST(GrassQuality, APresetBeforeTheFirstFrameBuildsTheBuffersOnce) {
    GrassFixture fixture;
    fixture.AddZone({0.0f, 0.0f, 5.0f}, {10.0f, 2.0f, 10.0f});
    GraphicsPresetSO preset;
    preset.grassDensityMultiplier = 0.75f;
    preset.grassShadowsEnabled = true;
    fixture.grass->ApplyQualitySettings(&preset);
    // Step and not Start, which would take the manager's lines from the log before they are
    // counted. A single line shows that the early preset did not cause a second build.
    fixture.world.Step();
    EXPECT_EQ(fixture.world.log.Take("instances | compute cull: True"), 1);
    EXPECT_EQ(fixture.grass->DensityMultiplier(), 0.75f);
    EXPECT_TRUE(fixture.grass->MaterialInstance()->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_TRUE(fixture.grass->MaterialInstance()->GetShaderPassEnabled("DepthOnly"));
}

TEST(GrassQuality, TheGraphicsManagersPresetsReachTheGrass) {
    GrassFixture fixture;
    fixture.AddZone({0.0f, 0.0f, 5.0f}, {10.0f, 2.0f, 10.0f});
    GraphicsManager& graphics = SceneObject::Create("Graphics").Add<GraphicsManager>();
    auto half = std::make_shared<GraphicsPresetSO>();
    half->grassDensityMultiplier = 0.5f;
    // Applied before the grass is linked to this manager, so the grass cannot learn of it as a
    // change and has to read the current preset when it starts.
    graphics.ApplyPreset(half);
    fixture.grass->_graphicsManager = graphics;
    fixture.Start();
    EXPECT_EQ(fixture.grass->DensityMultiplier(), 0.5f) << "the current preset, applied at the start";
    ASSERT_GT(fixture.grass->TotalCount(), 0);

    auto none = std::make_shared<GraphicsPresetSO>();
    none->grassEnabled = false;
    graphics.ApplyPreset(none);
    EXPECT_FALSE(fixture.grass->GrassEnabled()) << "and every preset after it";
    // The step completes the destruction. A subscription left behind would let the next preset
    // call into a destroyed object.
    fixture.grass->Owner().Destroy();
    fixture.world.Step();
    graphics.ApplyPreset(half);  // reaches no destroyed grass
}

TEST(GrassLifecycle, MissingSettingsOrMaterialDisableTheManager) {
    for (const bool withSettings : {false, true}) {
        SCOPED_TRACE(withSettings);
        GrassFixture fixture;
        if (withSettings) {
            fixture.settings->grassMaterial = nullptr;
        } else {
            fixture.grass->_settings = nullptr;
        }
        // Step again, so that the message is still in the log to be counted.
        fixture.world.Step();
        EXPECT_EQ(fixture.world.log.Take(withSettings ? "Grass material not assigned" : "GrassSettingsSO not assigned"),
                  1);
        // The component itself is switched off here, which is a different state from grass hidden
        // by a preset or a distance.
        EXPECT_FALSE(fixture.grass->IsEnabled());
    }
}

}  // namespace
}  // namespace rf
