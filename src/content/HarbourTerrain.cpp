// The harbour's ground: a flat town between a bank down to the bay and hills behind, and its paint.
#include "content/HarbourTerrain.h"

#include "content/Harbour.h"
#include "platform/math/Scalar.h"

namespace rf::harbour {
namespace {

/// Smooth, repeatable bumps of about `scale` metres.
float Bumps(float x, float z, float scale) {
    const float u = x / scale, v = z / scale;
    return std::sin(u * 1.3f + std::sin(v * 0.7f)) * std::cos(v * 1.1f - std::sin(u * 0.9f) * 0.8f);
}

float SmoothStep(float a, float b, float t) {
    const float x = Clamp01((t - a) / (b - a));
    return x * x * (3.0f - 2.0f * x);
}

/// How far a point lies inside the flat of a house plot: above 0 inside, 1 well inside.
float InPlot(float x, float z) {
    float best = 0.0f;
    for (const HousePlot& plot : houses) {
        const float dx = std::abs(x - plot.centre.x) - plotHalfSize.x,
                    dz = std::abs(z - plot.centre.y) - plotHalfSize.y;
        best = std::max(best, 1.0f - SmoothStep(-1.0f, 1.5f, std::max(dx, dz)));
    }
    return best;
}

/// The flat strip from the road to the pier.
float OnPath(float x, float z) {
    if (x < roadX || x > pierRoot.x + 1.0f) return 0.0f;
    return 1.0f - SmoothStep(1.2f, 2.2f, std::abs(z));
}

}  // namespace

float ShoreX(float z) {
    return 9.0f + 3.0f * std::sin(z * 0.035f) + 1.5f * std::sin(z * 0.09f + 2.0f);
}

float GroundHeight(float x, float z) {
    const float intoBay = x - ShoreX(z);
    // The town's flat, with a little roll away from the road and the houses.
    const float flatness = std::max(
        {InPlot(x, z), OnPath(x, z), 1.0f - SmoothStep(roadHalfWidth, roadHalfWidth + 3.0f, std::abs(x - roadX))});
    float height = townLevel + (Bumps(x, z, 9.0f) * 0.25f + Bumps(x + 40.0f, z, 3.0f) * 0.06f) * (1.0f - flatness);
    // Hills behind the town, rising to the west.
    const float hills = SmoothStep(-34.0f, -80.0f, x);
    height += hills * (5.0f + 2.5f * Bumps(x, z, 14.0f) + 1.2f * Bumps(x, z + 17.0f, 5.0f));
    // A grassy bank, then sand that runs down under the water and on to the bay's floor.
    if (intoBay > -7.0f) {
        const float bank = SmoothStep(-7.0f, -2.0f, intoBay);
        height = Lerp(height, townLevel - 1.0f, bank);
    }
    if (intoBay > -2.0f) {
        const float beach = SmoothStep(-2.0f, 34.0f, intoBay);
        height = Lerp(townLevel - 1.0f, -4.5f + Bumps(x, z, 11.0f) * 0.6f, beach);
    }
    return height;
}

std::shared_ptr<TerrainData> MakeHeights(int resolution) {
    auto data = std::make_shared<TerrainData>();
    data->resolution = resolution;
    data->size = terrainSize;
    data->heights.resize(size_t(resolution) * size_t(resolution));
    for (int row = 0; row < resolution; ++row) {
        for (int column = 0; column < resolution; ++column) {
            const float x = terrainCorner.x + terrainSize.x * float(column) / float(resolution - 1);
            const float z = terrainCorner.z + terrainSize.z * float(row) / float(resolution - 1);
            const float height = (GroundHeight(x, z) - terrainCorner.y) / terrainSize.y;
            data->heights[size_t(row) * size_t(resolution) + size_t(column)] = Clamp01(height);
        }
    }
    return data;
}

TerrainAlphamaps MakePaint(const TerrainData& heights, int resolution) {
    TerrainAlphamaps paint{resolution, resolution, layerCount, {}};
    paint.weights.assign(size_t(resolution) * size_t(resolution) * layerCount, 0.0f);
    for (int row = 0; row < resolution; ++row) {
        for (int column = 0; column < resolution; ++column) {
            const float u = float(column) / float(resolution - 1), v = float(row) / float(resolution - 1);
            const float x = terrainCorner.x + terrainSize.x * u, z = terrainCorner.z + terrainSize.z * v;
            const float ground = heights.HeightAt(u * terrainSize.x, v * terrainSize.z) + terrainCorner.y;
            const float slope = std::abs(GroundHeight(x + 1.0f, z) - GroundHeight(x - 1.0f, z)) +
                                std::abs(GroundHeight(x, z + 1.0f) - GroundHeight(x, z - 1.0f));
            const float road = 1.0f - SmoothStep(roadHalfWidth - 0.4f, roadHalfWidth + 0.2f, std::abs(x - roadX));
            const float sand = SmoothStep(townLevel - 0.55f, townLevel - 1.1f, ground);
            const float earth = std::max({InPlot(x, z), OnPath(x, z), SmoothStep(0.9f, 1.6f, slope)});
            float left = 1.0f;
            const auto take = [&](Layer layer, float share) {
                const float weight = std::min(left, Clamp01(share));
                paint.Set(row, column, layer, weight);
                left -= weight;
            };
            take(Road, road);
            take(Sand, sand);
            take(Earth, earth);
            take(Grass, left);
        }
    }
    return paint;
}

}  // namespace rf::harbour
