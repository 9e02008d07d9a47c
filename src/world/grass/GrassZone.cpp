/*
 * Tells the scatter code where grass may grow: a scaled box around an object, or the full extent
 * of a terrain with an optional paint mask. The terrain zone's methods go through one cached
 * terrain lookup and give an empty result when it finds none.
 */
#include "world/grass/GrassZone.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "world/grass/GrassManager.h"

namespace rf {

Bounds GrassZone::GetWorldBounds() const {
    return Bounds::FromCenter(Owner().Position(), size * Owner().LossyScale());
}

Terrain* GrassTerrainZone::TerrainRef() const {
    // Looked up again on later calls for as long as none is found.
    if (!_terrain) _terrain = Owner().Get<Terrain>();
    return _terrain.Get();
}

const TerrainData* GrassTerrainZone::Data() const {
    const Terrain* terrain = TerrainRef();
    return terrain ? terrain->Data().get() : nullptr;
}

Bounds GrassTerrainZone::GetWorldBounds() const {
    const Terrain* terrain = TerrainRef();
    if (!terrain) return Bounds::FromCenter(Owner().Position(), Vec3(0.0f));
    return {terrain->Owner().Position(), terrain->Owner().Position() + terrain->Size()};
}

std::optional<TerrainAlphamaps> GrassTerrainZone::LoadAlphamaps() const {
    const Terrain* terrain = TerrainRef();
    // Checked here so that callers can index the returned paint with grassLayerIndex directly.
    if (!terrain || grassLayerIndex < 0 || grassLayerIndex >= terrain->LayerCount()) return std::nullopt;
    if (terrain->Alphamaps().IsEmpty()) return std::nullopt;
    return terrain->Alphamaps();
}

void GrassTerrainZone::RebuildGrass() {
    if (GrassManager* manager = SceneObject::FindAny<GrassManager>()) {
        manager->Rebuild();
    } else {
        Log::Warning("[GrassTerrainZone] GrassManager не найден в сцене.");
    }
}

}  // namespace rf
