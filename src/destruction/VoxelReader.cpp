/*
 * Converts the bytes of a voxel model file into one dense grid and a linear colour palette. The
 * path overload loads the file and passes its bytes to the other, which parses them and hands the
 * models to ToGrid. The failures handled here are logged and give a default-constructed result.
 */
#include <array>
#include <filesystem>

#include "destruction/VoxFormat.h"
#include "destruction/VoxelFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

/// A grid larger than this is refused rather than allocated.
constexpr int64_t maxGridCells = int64_t{1} << 26;

/// A channel byte from gamma to linear space, looked up: a palette has 768 of them.
float LinearChannel(uint8_t channel) {
    // Built once, on the first call; later calls only index it.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> linear;
        for (int c = 0; c < 256; ++c) linear[c] = Color{c / 255.0f, 0, 0}.Linear().r;
        return linear;
    }();
    return table[channel];
}

// Merges all models into one grid just large enough for their common bounds. Where two voxels
// share a cell, the later one in file order wins.
VoxelReader::VoxelFileResult ToGrid(const VoxFile& file, const std::string& name) {
    // Entries that the file does not supply stay clear, and any beyond 256 are ignored.
    std::vector<Color> palette(256, colors::clear);
    for (size_t i = 0; i < std::min<size_t>(file.palette.size(), 256); ++i) {
        const Color32 raw = file.palette[i];
        // Alpha is only scaled to 0..1, as it is a coverage value and carries no gamma curve.
        palette[i] = {LinearChannel(raw.r), LinearChannel(raw.g), LinearChannel(raw.b), raw.a / 255.0f};
    }
    // The inverted start values make the first voxel set both bounds. If there is none, min stays
    // above max, which the test after the loops detects.
    Int3 min(INT32_MAX), max(INT32_MIN);
    for (const VoxFile::Model& model : file.models) {
        for (const VoxFile::Voxel& voxel : model.voxels) {
            min = glm::min(min, voxel.position);
            max = glm::max(max, voxel.position);
        }
    }
    if (glm::any(glm::greaterThan(min, max))) {
        Log::Error("[VoxelReader] Вокселей не найдено в '{}'", name);
        return {};
    }
    // Both bounds are inclusive, hence the added one: from -1 to 2 is 4 cells. Widening comes
    // before the subtraction because the difference of two 32-bit values may not fit in 32 bits.
    // Testing x * y first caps it at 2^26, so the triple product stays below 2^48.
    const glm::i64vec3 extent = glm::i64vec3(max) - glm::i64vec3(min) + int64_t{1};
    // Each extent is below 2^22, but their product need not fit in 64 bits.
    if (extent.x * extent.y > maxGridCells || extent.x * extent.y * extent.z > maxGridCells) {
        Log::Error("[VoxelReader] Не удалось прочитать '{}': the model spans {} x {} x {} cells", name, extent.x,
                   extent.y, extent.z);
        return {};
    }
    VoxelReader::VoxelFileResult result;
    result.Palette = std::move(palette);
    // The second and third axes trade places, here and in the write below, and the two must agree.
    // With min at (1, 1, 1), a voxel at (3, 5, 7) goes to cell (2, 6, 4).
    result.VoxelData = VoxelMesher::VoxelInput::Empty(static_cast<int>(extent.x), static_cast<int>(extent.z),
                                                      static_cast<int>(extent.y));
    for (const VoxFile::Model& model : file.models) {
        for (const VoxFile::Voxel& voxel : model.voxels) {
            const Int3 p = voxel.position - min;
            result.VoxelData.At(p.x, p.z, p.y) = voxel.colorIndex;
        }
    }
    return result;
}

}  // namespace

VoxelReader::VoxelFileResult VoxelReader::Read(std::span<const uint8_t> bytes, const std::string& name) {
    VoxFile file;
    try {
        file = VoxFile::Parse(bytes);
    } catch (const VoxFormatError& failure) {
        Log::Error("[VoxelReader] Не удалось прочитать '{}': {}", name, failure.what());
        return {};
    }
    if (file.skippedVoxels > 0) {
        Log::Warning("[VoxelReader] {} voxels of colour index 0 in '{}' have no colour and are left out.",
                     file.skippedVoxels, name);
    }
    // Caught ahead of ToGrid, so that a file without models gets a different message from one
    // whose models hold no voxels.
    if (file.models.empty()) {
        Log::Error("[VoxelReader] Модели не найдены в '{}'", name);
        return {};
    }
    return ToGrid(file, name);
}

VoxelReader::VoxelFileResult VoxelReader::Read(const std::filesystem::path& filePath) {
    std::error_code error;
    // With an error code this overload does not throw; a directory or a path whose status cannot
    // be read is reported as not found.
    if (!std::filesystem::is_regular_file(filePath, error)) {
        Log::Error("[VoxelReader] Файл не найден: {}", filePath.string());
        return {};
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = Files::ReadBytes(filePath);
    } catch (const std::exception& failure) {
        Log::Error("[VoxelReader] Не удалось прочитать '{}': {}", filePath.string(), failure.what());
        return {};
    }
    return Read(bytes, filePath.string());
}

}  // namespace rf
