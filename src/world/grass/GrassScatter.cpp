// Where the blades grow: grid cells over each zone, jittered by a hash of the cell, on the ground found below.
#include "platform/core/Log.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "world/grass/GrassManager.h"
#include "world/grass/GrassZone.h"

namespace rf {
namespace {

/// Cells along one side at this spacing, or 0 when the extent or the count is not usable.
int CellCount(float extent, float spacing) {
    // Rounds up, so the last cell can reach past the far edge: 20 m at a spacing of 0.7071 is
    // 28.28, giving 29 cells. Both callers drop the points that land outside.
    const float cells = std::ceil(extent / spacing);
    // Negated so that NaN fails it too. With 0 cells the callers' loops don't run, which also
    // keeps a flat terrain from being divided by its zero size.
    if (!(cells >= 1.0f)) return 0;
    // The cap comes before the conversion, since turning a float beyond int's range into an int is
    // undefined.
    return cells > 4.0e6f ? 4'000'000 : int(cells);
}

/// The weight classes of one layer over the whole paint, logged so that a wrong mask shows at once.
void LogLayerSpread(const TerrainAlphamaps& maps, int layer) {
    // 64 bits wide because the shares below multiply by 100, which would overflow an int from
    // about 21.5 million texels.
    int64_t low = 0, middle = 0, high = 0;
    for (int row = 0; row < maps.height; ++row) {
        for (int column = 0; column < maps.width; ++column) {
            const float weight = maps.At(row, column, layer);
            (weight < 0.3f ? low : weight < 0.7f ? middle : high) += 1;
        }
    }
    // Must not be zero, as it divides below; LoadAlphamaps returns nothing for an empty paint. The
    // shares round down, so three equal classes print 33% each.
    const int64_t texels = int64_t(maps.width) * maps.height;
    Log::Info(
        "[GrassManager] Alphamap layer {} распределение: <0.3 = {}%,  0.3..0.7 = {}%,  >0.7 = {}%  (всего {} пикселей)",
        layer, low * 100 / texels, middle * 100 / texels, high * 100 / texels, texels);
}

}  // namespace

float GrassManager::HashFloat01(int x, int z, int salt) {
    // Unsigned arithmetic wraps by definition, so negative cells and large products are well
    // defined. The salt shifts x by 7919 cells per step, which gives each use of a cell its own
    // value.
    uint32_t a = ((uint32_t(x) + uint32_t(salt) * 7919u) * 73856093u) ^ (uint32_t(z) * 19349663u);
    // A product carries bits only upwards; these shifts bring the high bits back down so that they
    // affect the low ones as well.
    a ^= a >> 16;
    a *= 73244475u;
    a ^= a >> 16;
    a *= 73244475u;
    // Folds both halves into 16 bits, 0 to 65535, so both 0 and 1 can come out.
    return float((a & 65535u) ^ (a >> 16)) / 65535.0f;
}

// The mix of HashFloat01 without a salt, keeping all 32 bits. Its low 16 bits equal the number
// that HashFloat01 divides at salt 0, so a change to one breaks that match.
uint32_t GrassManager::Hash(uint32_t x, uint32_t z) {
    uint32_t a = (x * 73856093u) ^ (z * 19349663u);
    a ^= a >> 16;
    a *= 73244475u;
    a ^= a >> 16;
    a *= 73244475u;
    return a ^ (a >> 16);
}

MeshPtr GrassManager::CreateGrassMesh(int quadCount, float width, float height) {
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    const float hw = width * 0.5f;
    for (int i = 0; i < quadCount; ++i) {
        // Spreads the quads over half a turn, as a quad already reaches both ways from the axis:
        // two stand at 0 and 90 degrees, three at 0, 60 and 120.
        const float angle = float(i) * pi / float(quadCount);
        const float c = std::cos(angle), s = std::sin(angle);
        vertices.push_back({{-hw * c, 0.0f, -hw * s}, axis::up, {0.0f, 0.0f}});
        vertices.push_back({{hw * c, 0.0f, hw * s}, axis::up, {1.0f, 0.0f}});
        vertices.push_back({{-hw * c, height, -hw * s}, axis::up, {0.0f, 1.0f}});
        vertices.push_back({{hw * c, height, hw * s}, axis::up, {1.0f, 1.0f}});
        const uint32_t first = uint32_t(4 * i);
        // Four vertices a quad, bottom pair first: the second quad gets 4, 6, 5 and 5, 6, 7. Both
        // triangles wind the same way, so a material that culls back faces shows a quad from one
        // side only.
        indices.insert(indices.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "GrassCrossQuad";
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

// Salts 0 and 1 are taken by the position jitter, so 2, 3 and 4 keep these values apart from it. A
// hash of 0.5 with scales 0.7 to 1.3 gives 1.0. Needs _settings, which CollectInstances has
// checked.
GrassInstance GrassManager::MakeInstance(int i, int j, const Vec3& ground) const {
    return {ground, _settings->minScale + (_settings->maxScale - _settings->minScale) * Clamp01(HashFloat01(i, j, 2)),
            HashFloat01(i, j, 3) * pi, HashFloat01(i, j, 4)};
}

// Box zones come first, then terrain zones. Each zone scatters on its own, so where two overlap
// the blades of both are kept.
std::vector<GrassInstance> GrassManager::CollectInstances() const {
    std::vector<GrassInstance> instances;
    if (!_settings) return instances;
    instances.reserve(8192);
    for (const GrassZone* zone : SceneObject::FindAll<GrassZone>()) {
        if (zone->IsActiveAndEnabled()) CollectRaycastZone(*zone, instances);
    }
    for (const GrassTerrainZone* zone : SceneObject::FindAll<GrassTerrainZone>()) {
        if (zone->IsActiveAndEnabled()) CollectTerrainZone(*zone, instances);
    }
    return instances;
}

void GrassManager::CollectRaycastZone(const GrassZone& zone, std::vector<GrassInstance>& into) const {
    const float density = _settings->baseDensity * zone.densityMultiplier * _densityMultiplier;
    // Also stops NaN, and keeps the spacing below 10 m.
    if (!(density > 0.01f)) return;
    const Bounds box = zone.GetWorldBounds();
    // One blade per cell: a density of 2 gives cells 0.7071 m wide, each covering half a square
    // metre.
    const float spacing = 1.0f / std::sqrt(density), jitter = _settings->jitterAmount;
    const int nx = CellCount(box.max.x - box.min.x, spacing), nz = CellCount(box.max.z - box.min.z, spacing);
    // The ray starts 1 m above the box and ends 1 m below it, so ground level with the top or
    // bottom is still hit.
    const float depth = box.max.y - box.min.y + 2.0f;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            const float x = box.min.x + spacing * (float(i) + 0.5f) + spacing * (HashFloat01(i, j, 0) - 0.5f) * jitter;
            const float z = box.min.z + spacing * (float(j) + 0.5f) + spacing * (HashFloat01(i, j, 1) - 0.5f) * jitter;
            // Dropped rather than clamped, which would line blades up along the edge.
            if (x < box.min.x || x > box.max.x || z < box.min.z || z > box.max.z) continue;
            const auto hit = Physics::Raycast({{x, box.max.y + 1.0f, z}, -axis::up}, depth, zone.groundLayers);
            // The ray's margins can hit ground just outside the box, hence the height tests. A
            // cell whose hit fails stays bare; no second ray looks further down.
            if (!hit || hit->normal.y < zone.minSlopeY || hit->point.y < box.min.y || hit->point.y > box.max.y)
                continue;
            into.push_back(MakeInstance(i, j, hit->point));
        }
    }
}

void GrassManager::CollectTerrainZone(const GrassTerrainZone& zone, std::vector<GrassInstance>& into) const {
    const float density = _settings->baseDensity * zone.densityMultiplier * _densityMultiplier;
    if (!(density > 0.01f)) return;
    const Terrain* terrain = zone.TerrainRef();
    if (!terrain || !terrain->Data()) return;
    const Vec3 corner = terrain->Owner().Position(), size = terrain->Size();
    const std::optional<TerrainAlphamaps> maps = zone.LoadAlphamaps();
    // Without maps the layer test in the loop is skipped, so grass grows wherever the slope
    // allows. An index of -1 asks for that and gives no warning.
    if (zone.grassLayerIndex >= 0 && !maps) {
        Log::Warning(
            "[GrassManager] GrassTerrainZone '{}': grassLayerIndex={} но у terrain только {} слоёв → фильтр "
            "ВЫКЛЮЧЕН, трава везде!",
            zone.Owner().name, zone.grassLayerIndex, terrain->LayerCount());
    }
    if (maps) LogLayerSpread(*maps, zone.grassLayerIndex);

    const float spacing = 1.0f / std::sqrt(density), jitter = _settings->jitterAmount;
    const int nx = CellCount(size.x, spacing), nz = CellCount(size.z, spacing);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            const float x = corner.x + spacing * (float(i) + 0.5f) + spacing * (HashFloat01(i, j, 0) - 0.5f) * jitter;
            const float z = corner.z + spacing * (float(j) + 0.5f) + spacing * (HashFloat01(i, j, 1) - 0.5f) * jitter;
            if (x < corner.x || x > corner.x + size.x || z < corner.z || z > corner.z + size.z) continue;
            // The test above keeps both within 0 to 1.
            const float u = (x - corner.x) / size.x, v = (z - corner.z) / size.z;
            if (terrain->GetInterpolatedNormal(u, v).y < zone.minSlopeY) continue;
            if (maps) {
                // The nearest texel, with the outer texels on the terrain's edges: at width 512, u
                // = 0.25 gives 127.75 and so column 128. Columns follow x and rows follow z.
                const int column = Clamp(RoundToInt(u * float(maps->width - 1)), 0, maps->width - 1);
                const int row = Clamp(RoundToInt(v * float(maps->height - 1)), 0, maps->height - 1);
                if (maps->At(row, column, zone.grassLayerIndex) < zone.layerThreshold) continue;
            }
            const Vec3 foot(x, corner.y, z);
            // The sampled height is added to the corner's y, so the blades follow a terrain that
            // is raised or lowered.
            into.push_back(MakeInstance(i, j, {x, corner.y + terrain->SampleHeight(foot), z}));
        }
    }
}

}  // namespace rf
