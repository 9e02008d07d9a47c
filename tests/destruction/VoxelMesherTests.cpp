#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include "destruction/VoxelMesher.h"
#include "platform/math/Random.h"
#include "support/PlainVoxelMesher.h"

namespace rf {
namespace {

using Grid = VoxelMesher::VoxelInput;

Grid RandomGrid(Int3 size, uint32_t seed, int colours, int fill) {
    Random random(seed);
    Grid grid = Grid::Empty(size.x, size.y, size.z);
    for (uint8_t& cell : grid.Colors) {
        if (random.Range(0, 100) < fill) cell = static_cast<uint8_t>(random.Range(0, colours));
    }
    return grid;
}

TEST(VoxelMesher, FindsTheSameQuadsInTheSameOrderAsTheCellByCellSweep) {
    // Sizes of one cell, sizes that are no multiple of 16 or 64, rows of exactly 64 cells, and sizes beyond 64 on
    // each axis, which cross the words of the bit rows; grids empty, full, sparse and dense, in one palette index,
    // a few, and the palette's whole range.
    const Int3 sizes[] = {{1, 1, 1},    {1, 1, 5},   {3, 5, 7},   {17, 1, 33},  {62, 62, 62},
                          {64, 64, 64}, {64, 3, 65}, {70, 66, 2}, {13, 130, 9}, {1, 65, 129}};
    uint32_t seed = 1;
    for (const Int3& size : sizes) {
        for (const auto& [colours, fill] :
             {std::pair{1, 100}, {2, 60}, {5, 30}, {255, 100}, {255, 50}, {3, 95}, {1, 0}}) {
            SCOPED_TRACE(testing::Message()
                         << size.x << "x" << size.y << "x" << size.z << " " << colours << " " << fill << "%");
            const Grid grid = RandomGrid(size, seed++, colours, fill);
            EXPECT_EQ(VoxelMesher::FindQuads(grid), PlainVoxelMesher::FindQuads(grid, {}, {}));
        }
    }
    // Blocks of one index, so that wide quads meet other indexes along both axes of each slice.
    Grid blocks = Grid::Empty(40, 23, 64);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 23; ++y)
            for (int z = 0; z < 64; ++z) {
                if ((x * 7 + y * 3 + z) % 11 != 0)
                    blocks.At(x, y, z) = static_cast<uint8_t>((x / 5 + y / 4 + z / 9) * 31 % 255);
            }
    EXPECT_EQ(VoxelMesher::FindQuads(blocks), PlainVoxelMesher::FindQuads(blocks, {}, {}));
    const Grid sphere = SphereGrid(62, 30);
    EXPECT_EQ(VoxelMesher::FindQuads(sphere), PlainVoxelMesher::FindQuads(sphere, {}, {}));
}

TEST(VoxelMesher, WritesTheSameBytesAsTheVertexByVertexWriter) {
    // Odd and even sizes (the centring shift is then whole or half), wide rows that cross the words of the bit rows,
    // as the game meshes them, as a cut places them, and a placement that turns the faces round.
    std::vector<uint8_t> lut(256);
    for (int i = 0; i < 256; ++i) lut[i] = static_cast<uint8_t>(i * 7 % 256);
    std::vector<Color> palette;
    for (int i = 0; i < 200; ++i) palette.push_back({i / 199.0f, 1 - i / 199.0f, 0.5f, 0.3f});
    const Grid one = RandomGrid({1, 1, 1}, 3, 1, 100);
    uint32_t seed = 11;
    for (const Grid& grid : {one, RandomGrid({5, 9, 4}, seed++, 3, 60), RandomGrid({33, 17, 40}, seed++, 255, 40),
                             RandomGrid({70, 3, 66}, seed++, 2, 70), SphereGrid(62, 30), Grid::Empty(3, 2, 1)}) {
        for (const VoxelMesher::Placement placement :
             {VoxelMesher::Placement{}, {0.1f, 0.1f * static_cast<float>(grid.SizeY) * 0.5f}, {0.25f, -3}, {-1, 0}}) {
            SCOPED_TRACE(testing::Message() << grid.SizeX << "x" << grid.SizeY << "x" << grid.SizeZ << " placed "
                                            << placement.scale << ", " << placement.lowerY);
            const std::vector<VoxelMesher::Quad> quads = VoxelMesher::FindQuads(grid);
            Mesh fast;
            VoxelMesher::WriteMesh(fast, grid, quads, lut, palette, placement);
            const MeshPtr plain = PlainVoxelMesher::WriteMesh(grid, quads, lut, palette, placement);
            ASSERT_EQ(fast.Layout(), plain->Layout());
            ASSERT_EQ(fast.VertexBytes().size(), plain->VertexBytes().size());
            EXPECT_TRUE(std::ranges::equal(fast.VertexBytes(), plain->VertexBytes()));
            EXPECT_THAT(fast.Indices(), testing::ElementsAreArray(plain->Indices()));
            EXPECT_EQ(fast.LocalBounds(), plain->LocalBounds());
            EXPECT_THAT(fast.DrawnIndices(), testing::ElementsAreArray(plain->DrawnIndices()));
            ASSERT_EQ(fast.FacingRuns().size(), plain->FacingRuns().size());
            for (size_t run = 0; run < fast.FacingRuns().size(); ++run) {
                const FacingRun &built = fast.FacingRuns()[run], &found = plain->FacingRuns()[run];
                EXPECT_EQ(built.normal, found.normal);
                EXPECT_EQ(built.leastOffset, found.leastOffset);
                EXPECT_EQ(built.firstIndex, found.firstIndex);
                EXPECT_EQ(built.indexCount, found.indexCount);
            }
        }
    }
    // Without a table or palette: white, and the palette index as material id.
    const Grid grid = RandomGrid({6, 5, 7}, seed, 9, 50);
    const MeshPtr fast = VoxelMesher::GenerateMesh(grid);
    const MeshPtr plain = PlainVoxelMesher::WriteMesh(grid, VoxelMesher::FindQuads(grid), {}, {}, {});
    ASSERT_EQ(fast->VertexBytes().size(), plain->VertexBytes().size());
    EXPECT_EQ(std::memcmp(fast->VertexBytes().data(), plain->VertexBytes().data(), fast->VertexBytes().size()), 0);
}

/// Each vertex's point as the collider's weld finds them, the first vertex in the same hundredth of a millimetre, and
/// each point's first vertex.
VoxelMesher::Corners PointsAsTheWeldFindsThem(const Mesh& mesh) {
    std::map<std::array<long, 3>, uint32_t> numbers;
    VoxelMesher::Corners points;
    for (const VoxelMesher::Vertex& vertex : mesh.Vertices<VoxelMesher::Vertex>()) {
        std::array<long, 3> key{};
        for (int axis = 0; axis < 3; ++axis) key[size_t(axis)] = std::lround(double(vertex.position[axis]) / 1e-5);
        const auto [at, isNew] = numbers.try_emplace(key, static_cast<uint32_t>(numbers.size()));
        if (isNew) points.firstOf.push_back(static_cast<uint32_t>(points.pointOf.size()));
        points.pointOf.push_back(at->second);
    }
    return points;
}

TEST(VoxelMesher, NumbersTheCornersAsTheWeldJoinsTheVertices) {
    // The brick wall that the cuts are timed on, whole and holed; the ball; odd shapes, and voxels that start well
    // above the grid's origin, as a cut's pieces do; placed as the mesher and the engine place them, at 10 cm and
    // 2.5 cm voxels, off the origin, and turned round.
    Grid wall = Grid::Empty(40, 30, 4);
    Random random(4);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            for (int z = 0; z < 4; ++z) wall.At(x, y, z) = (y % 3 == 2 || (x + (y / 3) % 2 * 3) % 6 == 0) ? 50 : 48;
    Grid holed = wall;
    for (int hole = 0; hole < 30; ++hole) {
        const Int3 at{random.Range(0, 40), random.Range(0, 30), random.Range(-1, 4)};
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 30; ++y)
                for (int z = 0; z < 4; ++z) {
                    const Int3 d = Int3(x, y, z) - at;
                    if (d.x * d.x + d.y * d.y + d.z * d.z < 6) holed.At(x, y, z) = VoxelMesher::EditorEmptyVoxelIndex;
                }
    }
    Grid raised = Grid::Empty(12, 10, 9);
    for (int x = 5; x < 12; ++x)
        for (int y = 4; y < 10; ++y)
            for (int z = 3; z < 9; ++z) raised.At(x, y, z) = static_cast<uint8_t>((x + y * z) % 3);
    uint32_t seed = 21;
    for (const Grid& grid : {wall, holed, SphereGrid(62, 30), RandomGrid({1, 1, 1}, seed++, 1, 100),
                             RandomGrid({5, 9, 4}, seed++, 3, 60), RandomGrid({33, 17, 40}, seed++, 255, 40),
                             RandomGrid({70, 3, 66}, seed++, 2, 70), raised, Grid::Empty(3, 2, 1)}) {
        for (const VoxelMesher::Placement placement : {VoxelMesher::Placement{},
                                                       {0.1f, 0.1f * static_cast<float>(grid.SizeY) * 0.5f},
                                                       {0.025f, 0.025f * static_cast<float>(grid.SizeY) * 0.5f},
                                                       {0.25f, -3},
                                                       {-1, 0}}) {
            SCOPED_TRACE(testing::Message() << grid.SizeX << "x" << grid.SizeY << "x" << grid.SizeZ << " placed "
                                            << placement.scale << ", " << placement.lowerY);
            const std::vector<VoxelMesher::Quad> quads = VoxelMesher::FindQuads(grid);
            Mesh mesh;
            VoxelMesher::WriteMesh(mesh, grid, quads, {}, {}, placement);
            const VoxelMesher::Corners corners = VoxelMesher::CornerPoints(grid, quads);
            const VoxelMesher::Corners expected = PointsAsTheWeldFindsThem(mesh);
            EXPECT_EQ(corners.pointOf, expected.pointOf);
            EXPECT_EQ(corners.firstOf, expected.firstOf);
        }
    }
    // A quad that leaves the grid has corners without a number.
    const Grid grid = RandomGrid({4, 4, 4}, seed, 2, 50);
    std::vector<VoxelMesher::Quad> quads = VoxelMesher::FindQuads(grid);
    ASSERT_FALSE(quads.empty());
    EXPECT_FALSE(VoxelMesher::CornerPoints(grid, quads).pointOf.empty());
    quads.back().w = 5;
    const VoxelMesher::Corners outside = VoxelMesher::CornerPoints(grid, quads);
    EXPECT_TRUE(outside.pointOf.empty());
    EXPECT_TRUE(outside.firstOf.empty());
}

/// A cut object's mesh is rebuilt in the room its last mesh let go of, which still holds that mesh's vertices: each
/// mesh reads back only what it wrote, and no two living meshes share room.
TEST(VoxelMesher, MeshesInRecycledRoomHoldOnlyTheirOwnVertices) {
    VertexBlocks::Drop();
    const auto same = [](const Mesh& mesh, const Mesh& plain) {
        return mesh.VertexBytes().size() == plain.VertexBytes().size() &&
               std::memcmp(mesh.VertexBytes().data(), plain.VertexBytes().data(), plain.VertexBytes().size()) == 0;
    };
    const auto cut = [](Grid grid, int hole) {
        for (int x = 20 - hole; x < 20 + hole; ++x)
            for (int y = 20 - hole; y < 20 + hole; ++y)
                for (int z = 0; z < 26; ++z) grid.At(x, y, z) = VoxelMesher::EditorEmptyVoxelIndex;
        return grid;
    };
    const Grid sphere = SphereGrid(40, 19);
    MeshPtr whole = VoxelMesher::GenerateMesh(sphere);
    ASSERT_GE(whole->VertexBytes().size(), VertexBlocks::smallest);
    whole.reset();
    ASSERT_EQ(VertexBlocks::HeldCount(), 1u);

    // Two meshes of the cut ball alive at once, the first in the ball's old room, written over the ball's vertices.
    const Grid once = cut(sphere, 4), twice = cut(sphere, 6);
    const MeshPtr first = VoxelMesher::GenerateMesh(once);
    ASSERT_EQ(VertexBlocks::HeldCount(), 0u) << "the ball's room was not taken again";
    const MeshPtr second = VoxelMesher::GenerateMesh(twice);
    const std::byte* const a = first->VertexBytes().data();
    const std::byte* const b = second->VertexBytes().data();
    EXPECT_TRUE(a + first->VertexBytes().size() <= b || b + second->VertexBytes().size() <= a);
    EXPECT_TRUE(same(*first, *PlainVoxelMesher::WriteMesh(once, VoxelMesher::FindQuads(once), {}, {}, {})));
    EXPECT_TRUE(same(*second, *PlainVoxelMesher::WriteMesh(twice, VoxelMesher::FindQuads(twice), {}, {}, {})));

    // What waits for the next mesh stays bounded, whatever is let go of: here stores of an eighth of the bound to
    // nine eighths of it.
    for (size_t eighths = 1; eighths <= 9; ++eighths) {
        const VertexStorage<VoxelMesher::Vertex> store(VertexBlocks::heldAtMost / 8 * eighths /
                                                       sizeof(VoxelMesher::Vertex));
    }
    EXPECT_GT(VertexBlocks::HeldCount(), 0u);
    EXPECT_LE(VertexBlocks::HeldBytes(), VertexBlocks::heldAtMost);
}

/// The mesher groups its quads by the facing it found them with; read back from the corners, every triangle faces
/// that way: the same drawn order and the same runs as grouping the finished mesh from its triangles.
TEST(VoxelMesher, GroupsItsQuadsByFacingAsTheirCornersFace) {
    uint32_t seed = 7;
    for (const Int3& size : {Int3{1, 1, 1}, Int3{5, 9, 3}, Int3{33, 17, 40}}) {
        for (const int fill : {100, 40}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << "x" << size.z << " " << fill << "%");
            const MeshPtr mesh = VoxelMesher::GenerateMesh(RandomGrid(size, seed++, 4, fill));
            Mesh read = *mesh;
            read.GroupByFacing();
            ASSERT_FALSE(mesh->FacingRuns().empty());
            EXPECT_THAT(mesh->DrawnIndices(), testing::ElementsAreArray(read.DrawnIndices()));
            ASSERT_EQ(mesh->FacingRuns().size(), read.FacingRuns().size());
            for (size_t run = 0; run < read.FacingRuns().size(); ++run) {
                const FacingRun &built = mesh->FacingRuns()[run], &found = read.FacingRuns()[run];
                EXPECT_EQ(built.normal, found.normal);
                EXPECT_EQ(built.leastOffset, found.leastOffset);
                EXPECT_EQ(built.firstIndex, found.firstIndex);
                EXPECT_EQ(built.indexCount, found.indexCount);
            }
            EXPECT_EQ(read.FacingRuns().back().indexCount, 0u) << "every voxel face lies along an axis";
        }
    }
}

TEST(VoxelMesher, MergesFacesAndFacesThemOutward) {
    Grid one = Grid::Empty(1, 1, 1);
    one.At(0, 0, 0) = 4;
    const MeshPtr cube = VoxelMesher::GenerateMesh(one);
    EXPECT_EQ(cube->VertexCount(), 24u);
    EXPECT_EQ(cube->Indices().size(), 36u);
    EXPECT_EQ(cube->LocalBounds(), (Bounds{{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}}));
    const auto vertices = cube->Vertices<VoxelMesher::Vertex>();
    for (size_t t = 0; t < cube->Indices().size(); t += 3) {
        const auto& a = vertices[cube->Indices()[t]];
        const auto& b = vertices[cube->Indices()[t + 1]];
        const auto& c = vertices[cube->Indices()[t + 2]];
        EXPECT_GT(Dot(Cross(b.position - a.position, c.position - a.position), a.normal.Xyz()), 0.0f);
        EXPECT_EQ(a.color.a, 4);  // no table: the palette index
        EXPECT_FLOAT_EQ(a.uv.x, 4 / 255.0f);
    }
    float minusX = 0, plusX = 0;
    for (const auto& v : vertices) (v.normal.x < 0 ? minusX : plusX) += v.normal.x != 0 ? v.uv1.x : 0.0f;
    EXPECT_EQ(sizeof(VoxelMesher::Vertex), 40u);
    EXPECT_LT(minusX, 0.0f);
    EXPECT_GT(plusX, 0.0f);

    Grid row = Grid::Empty(4, 1, 1);
    std::ranges::fill(row.Colors, uint8_t{2});
    EXPECT_EQ(VoxelMesher::FindQuads(row).size(), 6u);
    for (int x = 0; x < 4; ++x) row.At(x, 0, 0) = static_cast<uint8_t>(x % 2);
    EXPECT_EQ(VoxelMesher::FindQuads(row).size(), 18u);
    row.At(1, 0, 0) = 255;
    EXPECT_EQ(VoxelMesher::FindQuads(row).size(), 16u);
}

/// One attribute of one vertex, read through the mesh's own layout as the graphics card would read it.
Vec3 ReadThroughLayout(const Mesh& mesh, size_t vertex, VertexAttribute attribute) {
    const VertexLayout& layout = mesh.Layout();
    const auto element = std::ranges::find(layout.elements, attribute, &VertexLayout::Element::attribute);
    const std::byte* at = mesh.VertexBytes().data() + vertex * layout.stride + element->offset;
    Vec3 value(0);
    for (int i = 0; i < std::min<int>(element->components, 3); ++i) {
        switch (element->format) {
            case VertexFormat::Float32: std::memcpy(&value[i], at + i * 4, 4); break;
            case VertexFormat::SNorm8: value[i] = std::max(static_cast<int8_t>(at[i]) / 127.0f, -1.0f); break;
            default: ADD_FAILURE() << "unexpected format"; break;
        }
    }
    return value;
}

TEST(VoxelMesher, ItsLayoutReadsBackTheNormalsAndTangentsThatItWrote) {
    Grid one = Grid::Empty(1, 1, 1);
    one.At(0, 0, 0) = 4;
    const MeshPtr cube = VoxelMesher::GenerateMesh(one);
    const auto vertices = cube->Vertices<VoxelMesher::Vertex>();
    for (size_t v = 0; v < vertices.size(); ++v) {
        EXPECT_EQ(ReadThroughLayout(*cube, v, VertexAttribute::Normal), vertices[v].normal.Xyz()) << v;
        EXPECT_EQ(ReadThroughLayout(*cube, v, VertexAttribute::Tangent), vertices[v].tangent.Xyz()) << v;
        EXPECT_EQ(ReadThroughLayout(*cube, v, VertexAttribute::Position), vertices[v].position) << v;
    }
}

TEST(VoxelMesher, ColoursComeFromThePaletteAndTheMaterialTable) {
    Grid one = Grid::Empty(1, 1, 1);
    one.At(0, 0, 0) = 7;
    std::vector<uint8_t> lut(256, 0);
    lut[7] = 3;
    const std::vector<Color> palette(8, Color{1, 0, 0});
    const auto colour = [&](std::span<const uint8_t> table, std::span<const Color> colours) {
        return VoxelMesher::GenerateMesh(one, table, colours)->Vertices<VoxelMesher::Vertex>()[0].color;
    };
    EXPECT_EQ(colour(lut, palette), (Color32{255, 0, 0, 3}));
    EXPECT_EQ(colour(std::span(lut).first(100), std::span(palette).first(7)), (Color32{255, 255, 255, 7}));
}

/// One attribute of one vertex as the graphics processor reads it through the layout.
Vec4 ReadAttribute(const Mesh& mesh, size_t vertex, VertexAttribute attribute) {
    const VertexLayout& layout = mesh.Layout();
    const auto element = std::ranges::find(layout.elements, attribute, &VertexLayout::Element::attribute);
    const std::byte* at = mesh.VertexBytes().data() + vertex * layout.stride + element->offset;
    Vec4 value(0.0f);
    for (int i = 0; i < element->components; ++i) {
        switch (element->format) {
            case VertexFormat::Float32: std::memcpy(&value[i], at + 4 * i, 4); break;
            case VertexFormat::SNorm8: value[i] = std::max(static_cast<int8_t>(at[i]) / 127.0f, -1.0f); break;
            case VertexFormat::UNorm8: value[i] = static_cast<uint8_t>(at[i]) / 255.0f; break;
            default: ADD_FAILURE() << "a format that the voxel vertex does not use";
        }
    }
    return value;
}

TEST(VoxelMesher, ItsLayoutReadsBackWhatItWrote) {
    Grid one = Grid::Empty(1, 1, 1);
    one.At(0, 0, 0) = 5;
    const MeshPtr cube = VoxelMesher::GenerateMesh(one);
    const VertexLayout& layout = cube->Layout();
    size_t end = 0;
    for (const VertexLayout::Element& element : layout.elements) {
        EXPECT_GE(element.offset, end) << "elements overlap";
        end = element.offset + element.components * (element.format == VertexFormat::Float32 ? 4u : 1u);
    }
    EXPECT_LE(end, layout.stride);
    const auto vertices = cube->Vertices<VoxelMesher::Vertex>();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const VoxelMesher::Vertex& v = vertices[i];
        EXPECT_EQ(Vec3(ReadAttribute(*cube, i, VertexAttribute::Position)), v.position);
        EXPECT_EQ(Vec3(ReadAttribute(*cube, i, VertexAttribute::Normal)), v.normal.Xyz());
        EXPECT_EQ(ReadAttribute(*cube, i, VertexAttribute::Tangent), Vec4(v.tangent.Xyz(), 1.0f));
        EXPECT_EQ(ReadAttribute(*cube, i, VertexAttribute::Color).a, 5 / 255.0f);
        EXPECT_EQ(Vec2(ReadAttribute(*cube, i, VertexAttribute::Uv1)), v.uv1);
    }
}

}  // namespace
}  // namespace rf
