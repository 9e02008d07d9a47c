#include "platform/render/Terrain.h"

#include <fmt/format.h>

#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

int Last(const TerrainData& data) {
    return std::max(data.resolution, 2) - 1;
}

/// The paint's first four layers as one RGBA picture, what the terrain shader blends by.
Picture ControlPicture(const TerrainAlphamaps& maps) {
    if (maps.IsEmpty()) return Picture({1, 1}, Color32{255, 0, 0, 0});
    Picture picture({maps.width, maps.height}, Color32{0, 0, 0, 0});
    for (int row = 0; row < maps.height; ++row) {
        for (int column = 0; column < maps.width; ++column) {
            std::array<uint8_t, 4> channels{};
            for (int layer = 0; layer < std::min(maps.layers, Terrain::drawnLayers); ++layer)
                channels[size_t(layer)] = uint8_t(std::lround(Clamp01(maps.At(row, column, layer)) * 255.0f));
            picture.At(column, row) = Color32{channels[0], channels[1], channels[2], channels[3]};
        }
    }
    return picture;
}

}  // namespace

float TerrainAlphamaps::At(int row, int column, int layer) const {
    if (row < 0 || column < 0 || layer < 0 || row >= height || column >= width || layer >= layers) return 0.0f;
    const size_t at = (size_t(row) * size_t(width) + size_t(column)) * size_t(layers) + size_t(layer);
    return at < weights.size() ? weights[at] : 0.0f;
}

void TerrainAlphamaps::Set(int row, int column, int layer, float weight) {
    if (row < 0 || column < 0 || layer < 0 || row >= height || column >= width || layer >= layers) return;
    weights.resize(size_t(width) * size_t(height) * size_t(layers));
    weights[(size_t(row) * size_t(width) + size_t(column)) * size_t(layers) + size_t(layer)] = weight;
}

TerrainAlphamaps TerrainAlphamaps::Filled(int width, int height, int layers) {
    TerrainAlphamaps maps{width, height, layers, {}};
    maps.weights.assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * size_t(std::max(layers, 0)), 0.0f);
    for (size_t at = 0; layers > 0 && at < maps.weights.size(); at += size_t(layers)) maps.weights[at] = 1.0f;
    return maps;
}

void Terrain::OnCreated() {
    if (materials.empty()) SetMaterial(Material::Create("Rubblefield/Terrain"));
    if (!_mesh) RebuildMesh();
    UploadPaint();
}

void Terrain::SetData(std::shared_ptr<const TerrainData> data) {
    _data = std::move(data);
    RebuildMesh();
    if (auto* collider = Owner().Get<TerrainCollider>(); collider && collider->Data() != _data)
        collider->SetData(_data);
}

void Terrain::SetLayers(std::vector<TerrainLayer> layers) {
    _layers = std::move(layers);
    UploadPaint();
}

void Terrain::SetAlphamaps(TerrainAlphamaps alphamaps) {
    _alphamaps = std::move(alphamaps);
    UploadPaint();
}

Vec3 Terrain::Size() const {
    return _data ? _data->size : Vec3(0.0f);
}

float Terrain::SampleHeight(const Vec3& world) const {
    if (!_data) return 0.0f;
    const Vec3 local = world - Owner().Position();
    return _data->HeightAt(local.x, local.z);
}

Vec3 Terrain::SampleNormal(int x, int z) const {
    const int last = Last(*_data);
    const float dx = _data->size.x / float(last), dz = _data->size.z / float(last);
    const float left = _data->Sample(x - 1, z), right = _data->Sample(x + 1, z);
    const float back = _data->Sample(x, z - 1), front = _data->Sample(x, z + 1);
    // At the edges the difference spans one cell rather than two.
    const float spanX = dx * float(std::min(x, last) - std::max(x - 1, 0) + std::min(x + 1, last) - std::min(x, last));
    const float spanZ = dz * float(std::min(z, last) - std::max(z - 1, 0) + std::min(z + 1, last) - std::min(z, last));
    return Normalized(Vec3(-(right - left) / spanX, 1.0f, -(front - back) / spanZ));
}

Vec3 Terrain::GetInterpolatedNormal(float u, float v) const {
    if (!_data) return axis::up;
    const int last = Last(*_data);
    const float gx = Clamp01(u) * float(last), gz = Clamp01(v) * float(last);
    const int cx = std::min(int(gx), last - 1), cz = std::min(int(gz), last - 1);
    const float fx = gx - float(cx), fz = gz - float(cz);
    const Vec3 low = glm::mix(SampleNormal(cx, cz), SampleNormal(cx + 1, cz), fx);
    const Vec3 high = glm::mix(SampleNormal(cx, cz + 1), SampleNormal(cx + 1, cz + 1), fx);
    return Normalized(glm::mix(low, high, fz));
}

Bounds Terrain::WorldBounds() const {
    if (!_mesh) return Bounds::FromCenter(Owner().Position(), Vec3(0.0f));
    const Bounds local = _mesh->LocalBounds();
    return {local.min + Owner().Position(), local.max + Owner().Position()};
}

const Mesh* Terrain::PrepareMesh(const CameraView& view, Mat4& localToWorld) {
    if (!_mesh || _mesh->TriangleCount() == 0) return nullptr;
    localToWorld = glm::translate(Mat4(1.0f), Owner().Position());
    _parts.clear();
    const Vec3 viewer = view.position - Owner().Position();
    for (size_t i = 0; i < _localParts.size(); ++i) {
        // The detail is chosen for the whole part, so that its edges meet its neighbours'; its quarters are culled
        // alone.
        const Bounds& bounds = _localParts[i];
        const float distance = Distance(bounds.ClosestPoint(viewer), viewer);
        size_t level = 0;
        while (level < detailDistances.size() && distance > detailDistances[level]) ++level;
        for (MeshPart quarter : _detailRuns[i][level]) {
            quarter.bounds = {quarter.bounds.min + Owner().Position(), quarter.bounds.max + Owner().Position()};
            _parts.push_back(quarter);
        }
    }
    return _mesh.get();
}

namespace {

/// Where one vertex of the grid is kept: each part has its own block of vertices, rows along z of columns along x.
/// The shared edges are repeated in both parts, with the same values. A run of indices then spans only its part's
/// few rows instead of the width of the whole grid, which a rasteriser that caches the vertices it has shaded by
/// their index keeps in its cache.
struct PartBlock {
    Int2 from;          ///< The part's first grid corner.
    Int2 to;            ///< Its last grid corner, inclusive.
    uint32_t base = 0;  ///< Its first vertex.

    uint32_t At(int x, int z) const { return base + uint32_t((z - from.y) * (to.x - from.x + 1) + (x - from.x)); }
};

/// The triangles of the cells `step` wide that tile the corners `cellsFrom` to `cellsTo` of the part's block. Cells
/// inside the part are two triangles split as the full grid is; a cell on the part's edge is a fan about its centre
/// through every vertex of that edge. The part must be a whole number of such cells.
std::vector<uint32_t> CoarseRun(const PartBlock& block, Int2 cellsFrom, Int2 cellsTo, int step) {
    std::vector<uint32_t> indices;
    const Int2 from = block.from, to = block.to;
    const auto at = [&block](int x, int z) { return block.At(x, z); };
    for (int z = cellsFrom.y; z < cellsTo.y; z += step) {
        for (int x = cellsFrom.x; x < cellsTo.x; x += step) {
            const int x1 = x + step, z1 = z + step;
            const bool west = x == from.x, east = x1 == to.x, south = z == from.y, north = z1 == to.y;
            if (!west && !east && !south && !north) {
                const uint32_t a = at(x, z), b = at(x1, z), c = at(x, z1), d = at(x1, z1);
                indices.insert(indices.end(), {a, c, b, b, c, d});
                continue;
            }
            // Clockwise seen from above, as the full grid's triangles wind: up the west edge, along the north,
            // down the east and back along the south.
            std::vector<uint32_t> ring;
            const auto edge = [&](int x0, int z0, int dx, int dz, bool full) {
                for (int i = 0; i < step; i += full ? 1 : step) ring.push_back(at(x0 + dx * i, z0 + dz * i));
            };
            edge(x, z, 0, 1, west);
            edge(x, z1, 1, 0, north);
            edge(x1, z1, 0, -1, east);
            edge(x1, z, -1, 0, south);
            const uint32_t centre = at(x + step / 2, z + step / 2);
            for (size_t i = 0; i < ring.size(); ++i)
                indices.insert(indices.end(), {centre, ring[i], ring[(i + 1) % ring.size()]});
        }
    }
    return indices;
}

}  // namespace

// Each cell is split along the diagonal from (x + 1, z) to (x, z + 1), as the collider's cells are, so that what is
// drawn near the camera is what one stands on; the coarser runs of distant parts follow it.
void Terrain::RebuildMesh() {
    if (!_mesh) _mesh = std::make_shared<Mesh>();
    if (!_data) return _mesh->Clear();
    const int last = Last(*_data);
    const int side = last + 1;
    // Square parts of the grid, each with its own vertices and a run of indices with its own bounds, so that what is
    // out of view or out of a shadow's reach is not drawn.
    std::vector<PartBlock> blocks;
    uint32_t vertexCount = 0;
    for (int partZ = 0; partZ < last; partZ += partCells) {
        for (int partX = 0; partX < last; partX += partCells) {
            const PartBlock block{
                {partX, partZ}, {std::min(partX + partCells, last), std::min(partZ + partCells, last)}, vertexCount};
            vertexCount += uint32_t((block.to.x - block.from.x + 1) * (block.to.y - block.from.y + 1));
            blocks.push_back(block);
        }
    }
    std::vector<StandardVertex> vertices;
    vertices.reserve(vertexCount);
    for (const PartBlock& block : blocks) {
        for (int z = block.from.y; z <= block.to.y; ++z) {
            for (int x = block.from.x; x <= block.to.x; ++x) {
                const Vec2 uv(float(x) / float(last), float(z) / float(last));
                const Vec3 position(uv.x * _data->size.x, _data->Sample(x, z), uv.y * _data->size.z);
                vertices.push_back({position, SampleNormal(x, z), uv, Color32{255, 255, 255, 255}});
            }
        }
    }
    std::vector<uint32_t> indices;
    indices.reserve(size_t(last) * size_t(last) * 6);
    _localParts.clear();
    _detailRuns.assign(blocks.size(), {});
    for (const PartBlock& block : blocks) {
        Bounds bounds = Bounds::Empty();
        for (uint32_t v = block.At(block.from.x, block.from.y); v <= block.At(block.to.x, block.to.y); ++v)
            bounds.Encapsulate(vertices[v].position);
        _localParts.push_back(bounds);
    }
    // Every part draws quarter by quarter, each quarter's run after the one before it: first each part's finest
    // runs, one part after another, so that neighbours in view at full detail go in one draw; then each part's
    // coarser runs. (Coarse runs of neighbouring parts that followed each other would go in one draw as well, but
    // the bounds of that draw would then reach into more of the shadow map's slices.)
    std::vector<std::pair<int, size_t>> runOrder;
    for (size_t i = 0; i < blocks.size(); ++i) runOrder.emplace_back(0, i);
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (int level = 1; level < detailLevels; ++level) runOrder.emplace_back(level, i);
    }
    for (const auto& [level, i] : runOrder) {
        const int step = 1 << level;
        const PartBlock& block = blocks[i];
        std::array<std::vector<MeshPart>, detailLevels>& levels = _detailRuns[i];
        // A part that is not a whole number of coarser cells stays at the finest level it can draw.
        if ((block.to.x - block.from.x) % step != 0 || (block.to.y - block.from.y) % step != 0) {
            levels[size_t(level)] = levels[size_t(level - 1)];
            continue;
        }
        for (int quarterZ = block.from.y; quarterZ < block.to.y; quarterZ += quarterCells) {
            for (int quarterX = block.from.x; quarterX < block.to.x; quarterX += quarterCells) {
                const Int2 from{quarterX, quarterZ};
                const Int2 to{std::min(quarterX + quarterCells, block.to.x),
                              std::min(quarterZ + quarterCells, block.to.y)};
                MeshPart quarter{.firstIndex = uint32_t(indices.size())};
                if (level == 0) {
                    for (int z = from.y; z < to.y; ++z) {
                        for (int x = from.x; x < to.x; ++x) {
                            const uint32_t a = block.At(x, z), b = block.At(x + 1, z), c = block.At(x, z + 1),
                                           d = block.At(x + 1, z + 1);
                            indices.insert(indices.end(), {a, c, b, b, c, d});
                        }
                    }
                } else {
                    const std::vector<uint32_t> run = CoarseRun(block, from, to, step);
                    indices.insert(indices.end(), run.begin(), run.end());
                }
                quarter.indexCount = uint32_t(indices.size()) - quarter.firstIndex;
                quarter.bounds = Bounds::Empty();
                for (int z = from.y; z <= to.y; ++z) {
                    for (int x = from.x; x <= to.x; ++x) quarter.bounds.Encapsulate(vertices[block.At(x, z)].position);
                }
                levels[size_t(level)].push_back(quarter);
            }
        }
    }
    _parts.clear();
    _mesh->name = fmt::format("Terrain_{}x{}", side, side);
    _mesh->Set(std::move(vertices), std::move(indices));
}

void Terrain::UploadPaint() {
    PropertyBlock block;
    auto control = std::make_shared<Texture2D>(ControlPicture(_alphamaps));
    control->wrap = WrapMode::Clamp;
    block.SetTexture("_Control", control);
    Vec4 tiling(1.0f);
    for (int layer = 0; layer < drawnLayers; ++layer) {
        const TerrainLayer shown = layer < LayerCount() ? _layers[size_t(layer)] : TerrainLayer{};
        block.SetColor(fmt::format("_Layer{}Color", layer), shown.color);
        block.SetTexture(fmt::format("_Layer{}Tex", layer), shown.texture ? shown.texture : Texture2D::White());
        tiling[layer] = 1.0f / std::max(shown.tileSize, 0.01f);
    }
    block.SetVector("_LayerTiling", tiling);
    SetPropertyBlock(block);
}

}  // namespace rf
