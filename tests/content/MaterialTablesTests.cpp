/*
 * Checks that the tables of the voxel materials are filled by the time a first scene is built, and
 * that the effect and sound keys in them exist in the loaded libraries. A probe scene notes the
 * state of the tables while it is being built; after that the test walks through the materials by
 * number and ends with two vectors that the shaders read.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "platform/core/Assets.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderProperties.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"
#include "world/VFXLibrary.h"
#include "world/sound/SFXLibrary.h"

namespace rf {
namespace {

TEST(MaterialTables, AreFilledBeforeTheFirstSceneWithKeysThatTheLibrariesHold) {
    TestWorld world;
    RegisterContent();
    // Starts as false, so the test also fails if the probe's builder isn't run at all.
    bool filledWhenBuilt = false;
    Scenes::Register("Probe", [&] { filledWhenBuilt = VoxelPhysicsLookup::IsInitialized(); });
    Scenes::LoadNow("Probe");
    EXPECT_TRUE(filledWhenBuilt);

    const auto effects = Assets::Load<VFXLibrary>("VFXLibrary");
    effects->Init();
    const auto sounds = Assets::Load<SFXLibrary>("SFXLibrary");
    sounds->Init();
    for (int i = 0; i < VoxelPhysicsLookup::Size; ++i) {
        // Relies on the materials being numbered from 0 without gaps up to Size.
        const auto type = static_cast<VoxelMaterialType>(i);
        SCOPED_TRACE(EnumName(type));
        EXPECT_GT(VoxelPhysicsLookup::GetStrength(type), 0.0f);
        EXPECT_GT(VoxelPhysicsLookup::GetDensity(type), 1.0f) << "the density is a voxel object's mass factor";
        const std::string& effect = VoxelPhysicsLookup::GetImpactVfxId(type);
        // Default has none of its own: the callers' "concrete_impact" serves.
        EXPECT_EQ(effect.empty(), type == VoxelMaterialType::Default);
        TemplatePtr prefab;
        if (!effect.empty()) {
            EXPECT_TRUE(effects->TryGet(effect, prefab)) << effect;
        }
        const std::span<const std::string> keys = VoxelPhysicsLookup::GetImpactSoundIds(type);
        // The number of sounds is fixed at two; the keys are then looked up one by one, so a
        // failure names the key.
        ASSERT_EQ(keys.size(), 2u);
        for (const std::string& key : keys) EXPECT_TRUE(sounds->TryGet(key)) << key;
    }
    EXPECT_EQ(Shader::Globals().GetVector("_VoxelMetA"), Vec4(0.0f, 0.0f, 0.9f, 0.0f));
    EXPECT_EQ(Shader::Globals().GetVector("_VoxelSmB"), Vec4(0.15f, 0.05f, 0.1f, 0.3f));
}

}  // namespace
}  // namespace rf
