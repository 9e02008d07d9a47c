/*
 * Writes voxel grids to .vox bytes and reads them back, reads scene graphs assembled chunk by
 * chunk, and turns a grid into a voxel object with its mesh. In a grid, 255 marks an empty cell
 * and the other values index the palette. Reading does not throw on bad input: it gives an empty
 * result and a log line, so the tests check the captured log as closely as the data.
 */
#include <gmock/gmock.h>

#include "Kerf/runtime/BoxObj.h"
#include "destruction/VoxBytes.h"
#include "destruction/VoxelFiles.h"
#include "destruction/VoxelImporter.h"
#include "platform/core/Files.h"
#include "platform/math/Random.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using Grid = VoxelMesher::VoxelInput;

/// Two models under one group: a bar of three turned a quarter about the file's z, and a voxel ten along x.
std::vector<uint8_t> SceneGraphFile(int groupChild = 2) {
    VoxBytes c;
    // Colour numbers in the file are one above the grid's: 1, 2 and 3 are read as 0, 1 and 2, and
    // the 6 below as 5.
    AddModel(c, {3, 1, 1}, {{0, 0, 0, 1}, {1, 0, 0, 2}, {2, 0, 0, 3}});
    AddModel(c, {1, 1, 1}, {{0, 0, 0, 6}});
    AddTransform(c, 0, 1, "4", "0 0 0");
    VoxBytes group;
    // The nodes form a tree: transform 0 leads to group 1, which holds transforms 2 and 4, which
    // lead to shapes 3 and 5. A `groupChild` of 1 makes the group its own child, a loop the reader
    // has to notice.
    group.Int(1), group.Dict({}), group.Int(2), group.Int(groupChild), group.Int(4);
    c.Chunk("nGRP", group);
    AddTransform(c, 2, 3, "17", "0 0 0");
    AddTransform(c, 4, 5, "4", "10 0 0");
    for (const auto& [id, model] : {std::pair{3, 0}, {5, 1}}) {
        VoxBytes shape;
        shape.Int(id), shape.Dict({}), shape.Int(1), shape.Int(model), shape.Dict({});
        c.Chunk("nSHP", shape);
    }
    // A chunk that plays no part in the scene; the reader has to step over it and still return the
    // models.
    VoxBytes note;
    note.Int(7);
    c.Chunk("NOTE", note);
    return VoxBytes::File(c);
}

TEST(VoxelFiles, ARoundTripKeepsCellsAndColours) {
    LogCapture log;
    TemporaryFolder folder;
    Random random(5);
    Grid grid = Grid::Empty(7, 5, 9);
    // About a third of the cells are empty. The upper bound of Range is exclusive, so the others
    // get 0 to 254 and never 255 by chance.
    for (uint8_t& cell : grid.Colors) cell = random.Range(0, 3) == 0 ? 255 : static_cast<uint8_t>(random.Range(0, 255));
    // Two filled opposite corners fix the extent at 7 x 5 x 9 whatever the random cells hold, and
    // they use the lowest and the highest colour.
    grid.At(0, 0, 0) = 0;
    grid.At(6, 4, 8) = 254;
    std::vector<Color32> srgb(255);
    std::vector<Color> palette;
    for (Color32& c : srgb) {
        c = {static_cast<uint8_t>(random.Range(0, 256)), static_cast<uint8_t>(random.Range(0, 256)),
             static_cast<uint8_t>(random.Range(0, 256)), 255};
        // The writer takes linear colours while the file holds sRGB bytes, so the exact comparison
        // at the end covers the conversion both ways.
        palette.push_back(c.ToColor().Linear());
    }
    // Nothing here creates `models`, so the writer has to.
    const auto path = folder.Path() / "models" / "crate.vox";
    VoxWriter::Write(path, grid, palette, {});
    const auto read = VoxelReader::Read(path);
    ASSERT_EQ(Int3(read.VoxelData.SizeX, read.VoxelData.SizeY, read.VoxelData.SizeZ), Int3(7, 5, 9));
    EXPECT_EQ(read.VoxelData.Colors, grid.Colors);
    for (int i = 0; i < 255; ++i) EXPECT_EQ(Color32::From(read.Palette[i].Srgb()), srgb[i]) << i;
}

TEST(VoxelFiles, TheWriterSwapsYAndZAndSkipsWhatTheFormatCannotHold) {
    LogCapture log;
    Grid grid = Grid::Empty(2, 3, 4);
    grid.At(0, 0, 0) = grid.At(1, 2, 3) = 1;
    const std::vector<uint8_t> bytes = VoxWriter::Encode(grid, {}, {});
    // File header 8, main chunk header 12, size chunk 12 + 12, voxel chunk 12 + a count of 4 + 4
    // for each of two voxels, palette chunk 12 + 256 colours of 4 bytes.
    EXPECT_EQ(bytes.size(), size_t{8 + 12 + 24 + (12 + 4 + 4 * 2) + (12 + 1024)});
    // The three sizes follow 8 + 12 + 12 bytes of headers. The grid's 2 x 3 x 4 is stored as 2, 4,
    // 3, because the file's z points up.
    EXPECT_EQ(std::vector(bytes.begin() + 32, bytes.begin() + 44),
              (std::vector<uint8_t>{2, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0}));
    const auto read = VoxelReader::Read(bytes, "grid");
    EXPECT_EQ(read.VoxelData.Colors, grid.Colors);

    // A coordinate is one byte in the file, so the voxel at x 256 cannot be stored and only the
    // one at x 3 is written.
    Grid far = Grid::Empty(257, 1, 1);
    far.At(256, 0, 0) = far.At(3, 0, 0) = 2;
    // Sends colour 2 to 255, which is no palette entry, so the voxel at x 3 drops out as well and
    // the file is 4 bytes shorter.
    const std::vector<uint8_t> map(3, 255);
    EXPECT_EQ(VoxWriter::Encode(far, {}, {}).size(), size_t{8 + 12 + 24 + 16 + 4 + 12 + 1024});
    EXPECT_EQ(log.Take("exceeds MagicaVoxel 255-per-axis limit"), 1);
    EXPECT_EQ(VoxWriter::Encode(far, {}, map).size(), size_t{8 + 12 + 24 + 16 + 12 + 1024});
    EXPECT_EQ(log.Take("palette index 255"), 1);
    log.Take("255-per-axis");

    const auto empty = VoxelReader::Read(VoxWriter::Encode(Grid::Empty(3, 3, 3), {}, {}), "empty");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(log.Take("[VoxelReader] Вокселей не найдено в 'empty'"), 1);
    EXPECT_TRUE(VoxelReader::Read(std::filesystem::path("/nonexistent/model.vox")).IsEmpty());
    EXPECT_EQ(log.Take("[VoxelReader] Файл не найден: /nonexistent/model.vox"), 1);
}

/// One model two voxels long in y, turned a quarter about z: it turns about its centre, not about a voxel.
std::vector<uint8_t> EvenTurnFile() {
    VoxBytes c;
    AddModel(c, {1, 2, 1}, {{0, 0, 0, 9}, {0, 1, 0, 10}});
    AddTransform(c, 0, 1, "17", "20 0 0");
    VoxBytes shape;
    shape.Int(1), shape.Dict({}), shape.Int(1), shape.Int(0), shape.Dict({});
    c.Chunk("nSHP", shape);
    return VoxBytes::File(c);
}

TEST(VoxelFiles, TheSceneGraphTurnsAndPlacesModelsAboutTheirPivots) {
    LogCapture log;
    const auto read = VoxelReader::Read(SceneGraphFile(), "scene");
    const Grid& g = read.VoxelData;
    // The bar's one cell in y turns into x: about floor(1 / 2) = 0, it lands at x -1, left of the pivot.
    ASSERT_EQ(Int3(g.SizeX, g.SizeY, g.SizeZ), Int3(12, 1, 3));
    // The bar's x became the file's y, which is the grid's z, so its three colours run along z.
    // The lone voxel at x 10 lies 11 cells from the bar's x of -1.
    EXPECT_EQ(g.At(0, 0, 0), 0);
    EXPECT_EQ(g.At(0, 0, 1), 1);
    EXPECT_EQ(g.At(0, 0, 2), 2);
    EXPECT_EQ(g.At(11, 0, 1), 5);
    EXPECT_EQ(std::ranges::count(g.Colors, uint8_t{255}), 36 - 4);
    EXPECT_EQ(Color32::From(read.Palette[0].Srgb()), (Color32{255, 255, 255, 255}));  // the default palette

    // About the centre, the cells at y 0 and 1 lie at -0.5 and +0.5 and turn to +0.5 and -0.5 in
    // x, which are cells 20 and 19. About a voxel they would land on 21 and 20.
    const auto even = VoxelReader::Read(EvenTurnFile(), "even").VoxelData;
    ASSERT_EQ(Int3(even.SizeX, even.SizeY, even.SizeZ), Int3(2, 1, 1));
    EXPECT_EQ(even.At(0, 0, 0), 9);  // at x 19
    EXPECT_EQ(even.At(1, 0, 0), 8);  // at x 20

    EXPECT_TRUE(VoxelReader::Read(SceneGraphFile(1), "cycle").IsEmpty());
    EXPECT_EQ(log.Take("[VoxelReader] Не удалось прочитать 'cycle': node 1 contains itself"), 1);
}

TEST(VoxelFiles, DamagedFilesEndInAnErrorOrAModel) {
    LogCapture log;
    Random random(11);
    Grid grid = Grid::Empty(6, 4, 5);
    for (uint8_t& cell : grid.Colors) cell = static_cast<uint8_t>(random.Range(0, 300) % 256);
    const std::vector<std::vector<uint8_t>> originals{VoxWriter::Encode(grid, {}, {}), SceneGraphFile()};
    int models = 0, errors = 0;
    for (int i = 0; i < 4000; ++i) {
        // Even rounds damage the plain grid and odd ones the scene graph. Together with `i % 4`,
        // cutting short falls on the grid, random bytes on the scene graph, and replaced integers
        // on both.
        std::vector<uint8_t> bytes = originals[i % 2];
        switch (i % 4) {
            case 0: bytes.resize(random.Range(0, static_cast<int>(bytes.size()))); break;
            case 1:
                for (int k = random.Range(1, 6); k > 0; --k)
                    bytes[random.Range(0, int(bytes.size()))] = uint8_t(random.Next());
                break;
            default: {
                // A plausible count or size put where one may be read: large, negative or off by a little.
                const int at = random.Range(8, static_cast<int>(bytes.size()) - 4) & ~3;
                const int32_t values[] = {-1, 0x7fffffff, 1 << 20, 300, int32_t(random.Next())};
                const int32_t v = values[random.Range(0, 5)];
                // Lowest byte first, as the format stores integers. The offset is a multiple of
                // four past the 8-byte header and at most size - 5, so all four bytes fit.
                for (int s = 0; s < 4; ++s) bytes[at + s] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * s));
            }
        }
        const size_t linesBefore = log.Lines().size();
        const auto read = VoxelReader::Read(bytes, "damaged");
        // An empty result must leave a line in the log.
        if (read.IsEmpty() && log.Lines().size() == linesBefore) {
            ADD_FAILURE() << "silent at " << i;
            break;
        }
        if (read.IsEmpty()) {
            ++errors;
        } else {
            ++models;
            ASSERT_EQ(read.VoxelData.Colors.size(),
                      size_t(read.VoxelData.SizeX) * read.VoxelData.SizeY * read.VoxelData.SizeZ);
            ASSERT_EQ(read.Palette.size(), 256u);
        }
    }
    // Without this the test would also pass if the reader turned down every file.
    EXPECT_GT(models, 100);
    // These lines are taken out first so that the count below holds one line for each failed read.
    log.Take("have no colour");
    EXPECT_EQ(log.Take("[VoxelReader]"), errors);
}

TEST(VoxelImporter, MakesAVoxelObjectOfAModel) {
    TestWorld world;
    Grid grid = Grid::Empty(4, 3, 2);
    // The left half is solid colour 3; the right half is colour 9 with its top layer empty. That
    // makes two boxes, 2 x 3 x 2 and 2 x 2 x 2.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 2; ++z) grid.At(x, y, z) = x < 2 ? 3 : (y == 2 ? 255 : 9);
    std::vector<Color> palette(256, Color{0.5f, 0.25f, 1});
    std::vector<uint8_t> lut(256, 0);
    lut[9] = 6;
    BoxObj& box = world.Spawn<BoxObj>();
    const MeshPtr mesh = VoxelImporter::Import(grid, palette, lut, 0.1f, box);

    EXPECT_EQ(box.allSubList.size(), 2u);
    int64_t volume = 0, faceArea = 0;
    for (const SubBox& s : box.allSubList) volume += s.Volume();
    EXPECT_EQ(volume, 4 * 3 * 2 - 2 * 2);
    // Areas are in voxel faces, so the sum does not depend on how the faces were merged into
    // rectangles.
    for (const auto& face : box.quadRects) faceArea += int64_t{face.maxU - face.minU} * (face.maxV - face.minV);
    // Two blocks of 32 and 24 faces that share 4.
    EXPECT_EQ(faceArea, 32 + 24 - 2 * 4);
    EXPECT_FLOAT_EQ(box.voxelSize, 0.1f);
    EXPECT_FLOAT_EQ(box.sizeX, 0.4f);
    EXPECT_EQ(box.totalColors, 2);
    // Channels are cut off, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75 gives
    // 63.
    EXPECT_EQ(box.voxelLitPalette[9], (Color32{127, 63, 255, 255}));
    EXPECT_EQ(box.voxelLitMaterialTypeLut[9], 6);
    EXPECT_TRUE(box.useVoxelLitFormat);
    // The mesh is centred on its object: 3 voxels of 0.1 reach from -0.15 to 0.15 in y, and 4
    // reach 0.2 in x.
    EXPECT_NEAR(mesh->LocalBounds().min.y, -0.15f, 1e-6f);
    EXPECT_NEAR(mesh->LocalBounds().max.x, 0.2f, 1e-6f);
}

}  // namespace
}  // namespace rf
