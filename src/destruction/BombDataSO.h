#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "destruction/VoxelMaterialType.h"
#include "platform/scene/Layers.h"

namespace rf {

class JsonObject;
class Random;

/// The tuning of one kind of bomb: fuse, crater, blast and shrapnel. Read from "weapons/<name>.json"; what a file
/// leaves out keeps the defaults of a new asset, which makes no crater.
class BombDataSO {
public:
    std::string assetName;  ///< The file's stem.

    bool ExplodeOnStart = true;
    float FuseTime = 1.5f;      ///< Game seconds from the first frame; 0 or less goes off at once.
    float CraterRadius = 0.0f;  ///< 0 or less: no crater.
    float BlastRadius = 8.0f;   ///< 0 or less: no blast.
    float BlastForce = 800.0f;
    float UpwardsModifier = 1.0f;
    float ShrapnelRadius = 6.0f;  ///< Search radius and ray length; 0 or less: no shrapnel.
    float ShrapnelDamage = 60.0f;
    float ShrapnelDamageVariance = 0.2f;
    float MaxHoleRadius = 0.18f;  ///< At full remaining power.
    float MinHoleRadius = 0.05f;  ///< At none.
    float SurfaceOffset = 0.02f;  ///< Past the hit point, where a hole is centred.
    float ShrapnelAimSpread = 0.7f;
    float HoleRadiusJitter = 0.25f;
    int MaxCarvesPerExplosion = 24;
    float CarveMergeDistance = 0.12f;
    float PenetrationPower = 20.0f;
    std::vector<VoxelMaterialType> PenetrableMaterials;
    std::string explosionSfxKey;
    LayerMask HitMask = LayerMask::All();
    bool DrawDebug = false;
    float DebugDrawTime = 1.5f;  ///< Kept with the asset; nothing reads it.

    /// Bit test of the penetrable mask, which is built on first use.
    bool IsPenetrable(VoxelMaterialType type);
    /// Takes in a changed PenetrableMaterials.
    void RebuildPenetrableMask();
    /// ShrapnelDamage × (1 + r), r uniform in ±ShrapnelDamageVariance.
    float GetRandomizedShrapnelDamage(Random& random) const;

    void Read(JsonObject& json);

private:
    uint32_t _penetrableMask = 0;
    bool _maskBuilt = false;
};

}  // namespace rf
