#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

namespace rf {

/// Turns a dense grid of palette indexes into one mesh with as few quads as possible: the faces between filled and
/// empty cells, swept plane by plane along each axis and merged greedily into rectangles.
class VoxelMesher {
public:
    static constexpr uint8_t EditorEmptyVoxelIndex = 255;

    /// A grid indexed [x, y, z], z fastest; 255 is empty.
    struct VoxelInput {
        std::vector<uint8_t> Colors;
        int SizeX = 0;
        int SizeY = 0;
        int SizeZ = 0;

        static VoxelInput Empty(int sizeX, int sizeY, int sizeZ);
        size_t IndexOf(int x, int y, int z) const { return (size_t(x) * SizeY + y) * SizeZ + z; }
        uint8_t At(int x, int y, int z) const { return Colors[IndexOf(x, y, z)]; }
        uint8_t& At(int x, int y, int z) { return Colors[IndexOf(x, y, z)]; }
    };

    /// One cell of a slice's face mask.
    struct Mask {
        bool IsVisible = false;
        uint8_t PaletteIndex = 0;
        uint8_t MaterialTypeId = 0;
        bool IsNormalForward = false;  ///< The face looks along the positive axis.
        rf::Color Color = colors::white;
    };

    /// One merged face: on the plane `plane` across axis `d`, from (u, v) over w × h cells.
    struct Quad {
        uint8_t d = 0;
        bool forward = false;
        uint8_t paletteIndex = 0;
        int plane = 0, u = 0, v = 0, w = 0, h = 0;

        bool operator==(const Quad&) const = default;
    };

    /// A direction in four signed bytes, -127 to 127 for -1 to 1: exact for the axes that voxel faces have.
    struct PackedDirection {
        int8_t x = 0, y = 0, z = 0, w = 0;

        static PackedDirection Of(const Vec3& v, float w = 0);
        Vec3 Xyz() const { return Vec3(x, y, z) / 127.0f; }
    };

    /// The mesher's vertex, 40 bytes. The tangent follows the second UV set, since the first is constant on a quad;
    /// its w is the bitangent's sign.
    struct Vertex {
        Vec3 position;
        PackedDirection normal;
        PackedDirection tangent;
        Color32 color;
        Vec2 uv;
        Vec2 uv1;

        static const VertexLayout& Layout();
    };

    /// The mesh without material table or palette: white, with the palette index as material id.
    static MeshPtr GenerateMesh(const VoxelInput& input);

    /// A table that is not 256 long, or a palette too short for an index, counts as missing for it.
    static MeshPtr GenerateMesh(const VoxelInput& input, std::span<const uint8_t> paletteIndexToMaterialTypeId,
                                std::span<const Color> palette);

    /// The merged faces, axis by axis, plane by plane, row by row: found with bit masks of whole rows.
    static std::vector<Quad> FindQuads(const VoxelInput& input);

    /// Which of the vertices that Write gives for `quads` coincide: each vertex's corner of the grid, the corners
    /// numbered in the order in which the vertices first reach them, and each corner's first vertex.
    struct Corners {
        std::vector<uint32_t> pointOf;
        std::vector<uint32_t> firstOf;
    };
    /// Empty where the grid's corners are too many to number this way, or a quad lies outside the grid.
    static Corners CornerPoints(const VoxelInput& input, std::span<const Quad> quads);

    /// A mesh's content before a mesh takes it over.
    struct Buffers {
        VertexStorage<Vertex> vertices;
        std::vector<uint32_t> indices;
        Bounds bounds;
        /// Each quad's facing run, Mesh::FacingRunOf its axis and side, and each run's least offset along its
        /// normal, as Mesh::GroupQuadsByFacing takes them: the faces look this way when placed at a positive scale.
        std::vector<uint8_t> facings;
        std::array<float, 6> leastOffsets;
    };

    /// Where the vertices go from the mesher's voxel units: each position p becomes (scale p.x, scale p.y - lowerY,
    /// scale p.z), computed as written.
    struct Placement {
        float scale = 1;
        float lowerY = 0;
    };

    /// Writes the quads into a mesh, centred on x and z and standing on y = 0, one unit per voxel.
    static void WriteMesh(Mesh& mesh, const VoxelInput& input, std::span<const Quad> quads,
                          std::span<const uint8_t> paletteIndexToMaterialTypeId, std::span<const Color> palette);
    /// The same, placed, with the drawn order grouped by facing.
    static void WriteMesh(Mesh& mesh, const VoxelInput& input, std::span<const Quad> quads,
                          std::span<const uint8_t> paletteIndexToMaterialTypeId, std::span<const Color> palette,
                          Placement placement);
    static Buffers Write(const VoxelInput& input, std::span<const Quad> quads,
                         std::span<const uint8_t> paletteIndexToMaterialTypeId, std::span<const Color> palette);
    static Buffers Write(const VoxelInput& input, std::span<const Quad> quads,
                         std::span<const uint8_t> paletteIndexToMaterialTypeId, std::span<const Color> palette,
                         Placement placement);
};

}  // namespace rf
