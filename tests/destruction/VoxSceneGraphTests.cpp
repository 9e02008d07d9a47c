#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "destruction/VoxBytes.h"
#include "destruction/VoxelFiles.h"
#include "platform/math/Random.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

// Under a sanitizer the random scenes are fewer; the structural cases are the same.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int randomScenes = 300;
#else
constexpr int randomScenes = 3000;
#endif

// The thread checker keeps four bytes of shadow for each byte that the program touches, and they count as resident
// memory of the process; the bound is on the reader's own memory.
#if defined(__SANITIZE_THREAD__)
constexpr double shadowFactor = 5.0;
#else
constexpr double shadowFactor = 1.0;
#endif

using Cell = std::pair<Int3, int>;  ///< A file position (z up) and the palette index there.

/// The cells of a result, back at file positions, with the lowest corner given.
std::set<std::tuple<int, int, int, int>> FileCells(const VoxelMesher::VoxelInput& grid, Int3 min) {
    std::set<std::tuple<int, int, int, int>> cells;
    for (int x = 0; x < grid.SizeX; ++x)
        for (int y = 0; y < grid.SizeY; ++y)
            for (int z = 0; z < grid.SizeZ; ++z)
                if (grid.At(x, y, z) != 255) cells.insert({x + min.x, z + min.y, y + min.z, grid.At(x, y, z)});
    return cells;
}

/// A figure of /proc/self/status, such as the peak resident memory VmHWM, in megabytes.
double StatusMb(std::string_view figure) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(figure)) return std::stod(line.substr(figure.size() + 1)) / 1024.0;
    }
    return 0.0;
}

/// The peak from here on is measured from the memory resident now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

TEST(VoxSceneGraph, TurnedModelsLandByTheirPivotCells) {
    // One model, odd in x and y, under five transforms as a scene lays out its parts: a voxel's centre turns about
    // floor(size / 2) and lands in the cell that holds it. Worked by hand: the pivot is (0, 1, 1), so the two
    // voxels' centres sit at (0.5, -0.5, -0.5) and (0.5, 1.5, 0.5) about it.
    VoxBytes c;
    AddModel(c, {1, 3, 2}, {{0, 0, 0, 1}, {0, 2, 1, 2}});
    AddGroup(c, 0, {1, 2, 3, 4, 5});
    const std::pair<const char*, const char*> transforms[] = {
        {"4", "0 0 0"},    // unturned
        {"52", "10 0 0"},  // a half turn about z
        {"17", "20 0 0"},  // a quarter turn about z: x' = -y, y' = x
        {"33", "30 0 0"},  // the other quarter: x' = y, y' = -x
        {"40", "40 0 0"},  // a quarter about x: y' = -z, z' = y
    };
    for (int i = 0; i < 5; ++i) AddTransform(c, 1 + i, 6, transforms[i].first, transforms[i].second);
    AddShape(c, 6, 0);
    LogCapture log;
    const auto read = VoxelReader::Read(VoxBytes::File(c), "turned");
    const std::set<std::tuple<int, int, int, int>> expected{
        {0, -1, -1, 0},  {0, 1, 0, 1},    // unturned: less the pivot
        {9, 0, -1, 0},   {9, -2, 0, 1},   // half turn: (-0.5, 0.5, -0.5) and (-0.5, -1.5, 0.5)
        {20, 0, -1, 0},  {18, 0, 0, 1},   // (0.5, 0.5, -0.5) and (-1.5, 0.5, 0.5)
        {29, -1, -1, 0}, {31, -1, 0, 1},  // (-0.5, -0.5, -0.5) and (1.5, -0.5, 0.5)
        {40, 0, -1, 0},  {40, -1, 1, 1},  // (0.5, 0.5, -0.5) and (0.5, -0.5, 1.5)
    };
    EXPECT_EQ(FileCells(read.VoxelData, {0, -2, -1}), expected);
    EXPECT_EQ(Int3(read.VoxelData.SizeX, read.VoxelData.SizeY, read.VoxelData.SizeZ), Int3(41, 3, 4));
}

/// A scene whose groups go `levels` deep, each listing the next `fanOut` times, over a shape of `voxels` voxels.
std::vector<uint8_t> LayeredScene(int levels, int fanOut, int voxels, bool shapeAtTheBottom = true) {
    VoxBytes c;
    std::vector<std::array<uint8_t, 4>> cells;
    for (int i = 0; i < voxels; ++i) cells.push_back({uint8_t(i % 200), uint8_t(i / 200 % 200), uint8_t(i / 40000), 1});
    AddModel(c, {200, 200, 200}, cells);
    for (int level = 0; level < levels; ++level) AddGroup(c, level, std::vector<int>(fanOut, level + 1));
    if (shapeAtTheBottom) {
        AddShape(c, levels, 0);
    } else {
        AddGroup(c, levels, {});
    }
    return VoxBytes::File(c);
}

TEST(VoxSceneGraph, DeepOrSharedScenesAreReadOrRefusedWithoutGrowing) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* failure;  ///< Empty when the file reads.
    };
    VoxBytes far;
    AddModel(far, {1, 1, 1}, {{0, 0, 0, 1}});
    // Each step is allowed; together they run past what a grid could hold.
    for (int i = 0; i < 12; ++i) AddTransform(far, i, i + 1, "4", "100000 0 0");
    AddShape(far, 12, 0);
    VoxBytes loop;
    AddModel(loop, {1, 1, 1}, {{0, 0, 0, 1}});
    AddGroup(loop, 0, {1, 2});
    AddGroup(loop, 1, {3});
    AddGroup(loop, 2, {3});  // shared, which is no loop
    AddGroup(loop, 3, {4, 0});
    AddShape(loop, 4, 0);
    const Case cases[] = {
        {"40 levels listing the next twice, over an empty model", LayeredScene(40, 2, 0),
         "the scene graph places more than 65536 models"},
        {"200,000 nested groups", LayeredScene(200'000, 1, 1), ""},
        {"17 levels of two: 131,072 empty models", LayeredScene(17, 2, 0),
         "the scene graph places more than 65536 models"},
        {"16 levels of two: 65,536 models of one voxel", LayeredScene(16, 2, 1), ""},
        {"10 levels of two over 10,000 voxels", LayeredScene(10, 2, 10'000),
         "the scene graph places more than 8388608 voxels"},
        {"40 levels of two over an empty group", LayeredScene(40, 2, 0, false),
         "the scene graph reaches more than 1048576 nodes"},
        {"a loop below a shared group", VoxBytes::File(loop), "node 0 contains itself"},
        {"far translations", VoxBytes::File(far), "a model placed too far away"},
    };
    // The first case is measured on a heap that nothing has grown yet.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LogCapture log;
        ResetPeak();
        const double before = StatusMb("VmRSS:");
        const auto read = VoxelReader::Read(test.file, "scene");
        EXPECT_LT((StatusMb("VmHWM:") - before) / shadowFactor, 200.0);
        if (*test.failure) {
            EXPECT_TRUE(read.IsEmpty());
            EXPECT_EQ(log.Take(std::string("[VoxelReader] Не удалось прочитать 'scene': ") + test.failure), 1);
        } else {
            EXPECT_FALSE(read.IsEmpty());
            EXPECT_EQ(std::ranges::count_if(read.VoxelData.Colors, [](uint8_t cell) { return cell != 255; }), 1);
        }
        EXPECT_THAT(log.Lines(), testing::IsEmpty());
    }
}

TEST(VoxSceneGraph, VoxelsOutsideTheirModelAreRefused) {
    LogCapture log;
    VoxBytes c;
    AddModel(c, {4, 2, 3}, {{0, 0, 0, 1}, {3, 2, 0, 1}});
    EXPECT_TRUE(VoxelReader::Read(VoxBytes::File(c), "outside").IsEmpty());
    EXPECT_EQ(log.Take("[VoxelReader] Не удалось прочитать 'outside': a voxel at (3, 2, 0) lies outside its model of "
                       "4 x 2 x 3"),
              1);
}

/// A random scene graph: any kind of node, children that may be missing, shared, or the node's own ancestors,
/// counts that may be huge, and translations that may be far.
std::vector<uint8_t> RandomScene(Random& random) {
    VoxBytes c;
    const int models = random.Range(1, 4);
    for (int m = 0; m < models; ++m) {
        const Int3 size(random.Range(1, 9), random.Range(1, 9), random.Range(1, 9));
        std::vector<std::array<uint8_t, 4>> voxels;
        for (int v = random.Range(0, 40); v > 0; --v) {
            voxels.push_back({uint8_t(random.Range(0, size.x)), uint8_t(random.Range(0, size.y)),
                              uint8_t(random.Range(0, size.z)), uint8_t(random.Range(0, 256))});
        }
        AddModel(c, size, voxels);
    }
    const int nodes = random.Range(1, 60);
    const auto rarely = [&] { return random.Range(0, 25) == 0; };
    // Mostly a node further on, which makes a scene that reads; now and then any id at all.
    const auto childOf = [&](int id) {
        return rarely() ? random.Range(-2, nodes + 3) : random.Range(id + 1, nodes + 1);
    };
    for (int id = 0; id < nodes; ++id) {
        switch (random.Range(0, 3)) {
            case 0: {
                const int turns[] = {4, 17, 33, 52, 40, 24, 98};
                const int rotation = rarely() ? random.Range(-100, 200) : turns[random.Range(0, 7)];
                const int t = rarely() ? 1 << random.Range(10, 31) : random.Range(-300, 300);
                AddTransform(c, id, childOf(id), std::to_string(rotation),
                             fmt::format("{} {} {}", t, random.Range(-50, 50), -t / 2));
                break;
            }
            case 1: {
                std::vector<int> members(random.Range(0, 5));
                for (int& member : members) member = childOf(id);
                AddGroup(c, id, members);
                break;
            }
            default: AddShape(c, id, rarely() ? random.Range(-3, 10) : random.Range(0, models));
        }
    }
    if (random.Range(0, 10) == 0) {
        VoxBytes huge;  // a group claiming more children than the file holds
        huge.Int(nodes), huge.Dict({}), huge.Int(random.Range(0, 2) ? 0x7fffffff : -5);
        c.Chunk("nGRP", huge);
    }
    return VoxBytes::File(c);
}

TEST(VoxSceneGraph, RandomScenesEndInAModelOrAReason) {
    Random random(21);
    int models = 0;
    for (int i = 0; i < randomScenes; ++i) {
        LogCapture log;
        const auto read = VoxelReader::Read(RandomScene(random), "random");
        log.Take("have no colour");
        if (read.IsEmpty()) {
            ASSERT_EQ(log.Lines().size(), 1u) << "scene " << i;
            ASSERT_THAT(log.Take("[VoxelReader] "), 1) << "scene " << i;
        } else {
            ++models;
            const auto& g = read.VoxelData;
            ASSERT_EQ(g.Colors.size(), size_t(g.SizeX) * g.SizeY * g.SizeZ);
        }
    }
    EXPECT_GT(models, randomScenes / 10);
}

}  // namespace
}  // namespace rf
