/*
 * Rebuilds the 256-entry colour palette and material table of a voxel object from the model source
 * on it or on a parent. Both tables are filled as locals by one of three routes and moved into the
 * box at the end, so a false return leaves the box as it was.
 */
#include "content/VoxelLitHydration.h"

#include <cmath>

#include "Kerf/pipelines/MeshVertex.h"
#include "Kerf/runtime/BoxObj.h"
#include "destruction/VoxelMaterialProfile.h"
#include "destruction/VoxelMeshSource.h"
#include "destruction/VoxelMesher.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// Clamps, then truncates: 0.5 becomes 127, and 1.7 becomes 255. Alpha is forced to 255, which
// marks the palette entry as filled.
Color32 Converted(const Color& c) {
    const auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// Keeps the low eight bits, so 256 wraps to 0 and -1 to 255.
uint8_t RoundByte(float value) {
    return static_cast<uint8_t>(static_cast<int64_t>(std::nearbyint(value)) & 0xff);
}

/// The first vertex of an index gives its colour, the last its material id.
template <class Vertex>
bool FromVertices(std::span<const Vertex> vertices, std::vector<Color32>& palette, std::vector<uint8_t>& table) {
    if (vertices.empty()) return false;
    for (const Vertex& v : vertices) {
        // Rounding recovers the index from a float that may sit just under it: 17/255 gives 17,
        // where truncation could give 16.
        const uint8_t index = RoundByte(v.uv.x * 255.0f);
        table[index] = RoundByte(static_cast<float>(v.color.a));
        if (palette[index].a == 0) palette[index] = Color32{v.color.r, v.color.g, v.color.b, 255};
    }
    return true;
}

bool FromMesh(const Mesh& mesh, std::vector<Color32>& palette, std::vector<uint8_t>& table) {
    // A later vertex layout is tried only when the one before it yields no vertices.
    return FromVertices(mesh.Vertices<StandardVertex>(), palette, table) ||
           FromVertices(mesh.Vertices<VoxelMesher::Vertex>(), palette, table) ||
           FromVertices(mesh.Vertices<MeshBuildPipeline::BoxVert>(), palette, table);
}

}  // namespace

bool HydrateVoxelLitFromSource(BoxObj& box) {
    const VoxelMeshSource* const source = box.Owner().GetInParent<VoxelMeshSource>(Inactive::Include);
    if (!source || !source->profile) return false;
    auto profile = std::make_shared<VoxelMaterialProfile>(*source->profile);
    const std::span<const Color> compact = profile->CompactPalette();
    if (compact.empty()) return false;
    const std::span<const uint8_t> lut = profile->PaletteIndexToMaterialTypeId();
    std::vector<Color32> palette(256, Color32{0, 0, 0, 0});
    std::vector<uint8_t> table(256, 0);
    const MeshFilter* const filter = box.Owner().Get<MeshFilter>();
    if (!source->compactToMagicaMap.empty()) {
        for (size_t i = 0; i < source->compactToMagicaMap.size(); ++i) {
            // Entry i lands in slot m: with map[2] = 17, compact colour 2 and its material go to
            // slot 17. If two entries share a slot, the later one wins.
            const uint8_t m = source->compactToMagicaMap[i];
            if (i < compact.size()) palette[m] = Converted(compact[i]);
            if (i < lut.size()) table[m] = lut[i];
        }
    } else if (!(filter && filter->mesh && FromMesh(*filter->mesh, palette, table))) {
        for (size_t i = 0; i < std::min<size_t>(compact.size(), 256); ++i) {
            palette[i] = Converted(compact[i]);
            if (i < lut.size()) table[i] = lut[i];
        }
    }
    box.useVoxelLitFormat = true;
    box.voxelLitPalette = std::move(palette);
    box.voxelLitMaterialTypeLut = std::move(table);
    return true;
}

}  // namespace rf
