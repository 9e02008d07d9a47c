/*
 * Checks the weapon content as it is registered, by reading template prototypes rather than
 * spawning and firing them. The first test follows each item entry to its tool and on to the
 * weapon data, and looks at the values that decide whether a hit cuts, strikes or launches. The
 * second collects the sound and effect keys from the same data and looks each one up in the loaded
 * libraries. Thrown and planted charges are templates of their own, so both tests visit them in a
 * separate loop.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "gameplay/catalogue/ItemDatabase.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/tools/IPlayerTool.h"
#include "gameplay/weapons/BombBehaviour.h"
#include "gameplay/weapons/FirearmBehaviour.h"
#include "gameplay/weapons/MeleeWeaponBehaviour.h"
#include "gameplay/weapons/ThrowableTool.h"
#include "platform/core/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Template.h"
#include "support/TestWorld.h"
#include "world/VFXLibrary.h"
#include "world/sound/SFXLibrary.h"

namespace rf {
namespace {

/// A cut smaller than 1.74 voxels may remove nothing, and the budget refuses one above 2.5 m.
void ExpectCuttingRadius(float radius) {
    // The lower bound is 1.74 voxels of 0.1 m, which gives 0.174 m.
    EXPECT_GE(radius, 0.174f);
    EXPECT_LE(radius, 2.5f);
}

TEST(WeaponContent, EachWeaponEntryBuildsADrawnToolWhoseDefaultsAreAuthoredAway) {
    TestWorld world;
    RegisterContent();
    const auto database = Assets::Load<ItemDatabase>(ItemDatabase::assetPath);
    world.log.Take("no template is named");  // entries whose templates this test needs not
    for (const char* key : {"pistol", "rifle", "carbine", "shotgun", "launcher", "hammer", "blade", "grenade"}) {
        SCOPED_TRACE(key);
        const ItemPtr entry = database->GetByKey(key);
        // Stops here on a missing entry or prefab, as the lines below dereference both.
        ASSERT_TRUE(entry && entry->prefab);
        EXPECT_EQ(entry->prefab->Name(), key);
        const SceneObject& tool = entry->prefab->Prototype();
        ASSERT_NE(tool.Get<BaseTool>(), nullptr);
        EXPECT_NE(tool.Get<BaseTool>()->baseToolData, nullptr);
        EXPECT_NE(tool.Get<IPlayerTool>(), nullptr);
        EXPECT_FALSE(tool.GetAllInChildren<MeshRenderer>(Inactive::Include).empty()) << "a model in hand";
        // The components found on the tool choose the checks, so one loop serves firearms, melee
        // weapons and throwables alike.
        if (const FirearmBehaviour* gun = tool.Get<FirearmBehaviour>()) {
            ASSERT_NE(gun->weaponData, nullptr);
            EXPECT_NE(gun->firePoint, nullptr);
            // A raycast weapon cuts at the point it hits, so its own radius and materials matter.
            // Another type leaves the damage to its projectile and needs a prefab for it instead.
            if (gun->weaponData->WeaponType == EFireWeaponType::Raycast) {
                ExpectCuttingRadius(gun->weaponData->DestructionRadius);
                EXPECT_FALSE(gun->weaponData->PenetrableMaterials.empty());
            } else {
                EXPECT_NE(gun->weaponData->ProjectilePrefab, nullptr);
            }
        }
        if (const MeleeWeaponBehaviour* melee = tool.Get<MeleeWeaponBehaviour>()) {
            ASSERT_NE(melee->weaponData, nullptr);
            EXPECT_NE(melee->weaponData->HitMask, LayerMask{}) << "the default mask strikes nothing";
            ExpectCuttingRadius(melee->weaponData->DestructionRadius);
        }
        if (const ThrowableTool* thrower = tool.Get<ThrowableTool>()) {
            EXPECT_NE(thrower->prefab, nullptr);
        }
    }
    for (const char* charge : {"bomb", "grenade_thrown", "launcher_round"}) {
        SCOPED_TRACE(charge);
        const BombBehaviour* bomb = Template::Find(charge)->Prototype().Get<BombBehaviour>();
        ASSERT_NE(bomb, nullptr);
        ASSERT_NE(bomb->_data, nullptr);
        ExpectCuttingRadius(bomb->_data->CraterRadius);
        // Strictly less: a shrapnel radius equal to the blast radius fails.
        EXPECT_LT(bomb->_data->ShrapnelRadius, bomb->_data->BlastRadius);
        // Metal and wood are tested as a pair, so a list that lets everything through fails, and
        // so does one that lets nothing through.
        EXPECT_FALSE(bomb->_data->IsPenetrable(VoxelMaterialType::Metal));
        EXPECT_TRUE(bomb->_data->IsPenetrable(VoxelMaterialType::Wood));
    }
}

TEST(WeaponContent, EverySoundAndEffectThatAWeaponOrChargeNamesIsInTheLibraries) {
    TestWorld world;
    RegisterContent();
    const auto database = Assets::Load<ItemDatabase>(ItemDatabase::assetPath);
    world.log.Take("no template is named");
    const auto sounds = Assets::Load<SFXLibrary>("SFXLibrary");
    // Both libraries are initialised before the first lookup, as the tests below go straight to
    // them rather than through a running scene.
    sounds->Init();
    const auto effects = Assets::Load<VFXLibrary>("VFXLibrary");
    effects->Init();
    // Takes a span so that whole lists and single keys go through the same check. An empty span
    // passes without a lookup, which is why the shooting sounds are also required to be non-empty.
    const auto expectSounds = [&](std::span<const std::string> keys) {
        for (const std::string& key : keys) EXPECT_TRUE(sounds->TryGet(key)) << key;
    };
    const auto expectEffects = [&](std::span<const std::string> keys) {
        TemplatePtr prefab;
        for (const std::string& key : keys) EXPECT_TRUE(effects->TryGet(key, prefab)) << key;
    };
    // The grenade is not in this list; the charge it becomes, grenade_thrown, is covered by the
    // loop further down.
    for (const char* key : {"pistol", "rifle", "carbine", "shotgun", "launcher", "hammer", "blade"}) {
        SCOPED_TRACE(key);
        const SceneObject& tool = database->GetByKey(key)->prefab->Prototype();
        if (const FirearmBehaviour* gun = tool.Get<FirearmBehaviour>()) {
            EXPECT_FALSE(gun->weaponData->ShootSfxKeys.empty());
            expectSounds(gun->weaponData->ShootSfxKeys);
            expectEffects(gun->_muzzleVfxKeys);
            expectEffects(gun->_bloodVfxKeys);
        }
        if (const MeleeWeaponBehaviour* melee = tool.Get<MeleeWeaponBehaviour>()) {
            expectSounds(melee->weaponData->SwingSfxKeys);
            expectSounds(melee->weaponData->HitSfxKeys);
        }
    }
    for (const char* charge : {"bomb", "grenade_thrown", "launcher_round"}) {
        SCOPED_TRACE(charge);
        const BombBehaviour& bomb = *Template::Find(charge)->Prototype().Get<BombBehaviour>();
        // A span of length 1 over the member itself, with no copy. It is valid as long as the bomb
        // data lives, which outlasts the call.
        expectSounds(std::span(&bomb._data->explosionSfxKey, 1));
        expectEffects(std::span(&bomb._explosionVfxKey, 1));
    }
}

}  // namespace
}  // namespace rf
