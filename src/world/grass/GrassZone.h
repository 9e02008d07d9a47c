#pragma once

#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/render/Terrain.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace rf {

/// A box in which grass grows on whatever ground the downward rays find. The box is axis-aligned in the world:
/// the object's rotation is ignored, its scale is not.
class GrassZone final : public Component {
public:
    Vec3 size{20.0f, 10.0f, 20.0f};
    float densityMultiplier = 1.0f;  ///< 0.1 to 3.
    LayerMask groundLayers = LayerMask::All();
    float minSlopeY = 0.7f;  ///< -1 to 1: the least normal y of ground that grass grows on.
    bool useColorOverride = false;
    Color baseColorOverride{0.3f, 0.7f, 0.2f, 1.0f};
    Color tipColorOverride{0.5f, 0.9f, 0.3f, 1.0f};

    /// Centred on the object, half-extents size × world scale / 2.
    Bounds GetWorldBounds() const;
};

/// Grass over a whole terrain on the same object, optionally only where one painted layer is strong enough.
class GrassTerrainZone final : public Component {
public:
    using Requires = RequiredComponents<Terrain>;

    float densityMultiplier = 1.0f;  ///< 0.1 to 3.
    /// Minimum terrain normal.y for grass. 0.7 ≈ 45° max slope.
    float minSlopeY = 0.7f;
    /// Terrain texture layer index used as grass mask. -1 = grow grass everywhere on this terrain.
    int grassLayerIndex = -1;
    /// Minimum layer weight (alpha) needed to spawn grass at a point.
    float layerThreshold = 0.3f;

    Terrain* TerrainRef() const;
    /// The terrain's heights; null without a terrain.
    const TerrainData* Data() const;
    bool UsesLayerMask() const { return grassLayerIndex >= 0; }

    /// From the terrain's corner over its size.
    Bounds GetWorldBounds() const;

    /// The terrain's whole paint when the mask layer exists, else nothing.
    std::optional<TerrainAlphamaps> LoadAlphamaps() const;

    /// Has the scene's grass manager build its grass again.
    void RebuildGrass();

private:
    mutable Ref<Terrain> _terrain;
};

}  // namespace rf
