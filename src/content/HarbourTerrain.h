#pragma once

#include <memory>

#include "content/Harbour.h"
#include "platform/render/Terrain.h"

namespace rf::harbour {

/// The painted layers of the ground, in the terrain's order.
enum Layer { Grass, Sand, Road, Earth, layerCount };

/// The shore's x at a point along it: land lies below, the bay above.
float ShoreX(float z);

/// The ground's height in the world at (x, z), before it is sampled into the terrain.
float GroundHeight(float x, float z);

/// The heights, sampled at `resolution` points a side over the terrain.
std::shared_ptr<TerrainData> MakeHeights(int resolution);

/// The paint, `resolution` texels a side: road, sand by the water, earth under houses and on steep ground, grass
/// elsewhere.
TerrainAlphamaps MakePaint(const TerrainData& heights, int resolution);

}  // namespace rf::harbour
