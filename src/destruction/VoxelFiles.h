#pragma once

#include <filesystem>
#include <span>
#include <vector>

#include "destruction/VoxelMesher.h"

namespace rf {

/// The raw bytes of a .vox file, kept as a data asset.
struct MagicaVoxFile {
    std::vector<uint8_t> rawData;
};

/// Reads a MagicaVoxel file into the mesher's grid and a linear-space palette. The file's vertical axis is z, the
/// game's y, so y and z swap.
class VoxelReader {
public:
    struct VoxelFileResult {
        VoxelMesher::VoxelInput VoxelData;
        std::vector<Color> Palette;  ///< 256 entries; entry i is the colour of palette index i.

        bool IsEmpty() const { return VoxelData.Colors.empty(); }
    };

    /// Logs the reason and returns an empty result for a file that is missing, unreadable or empty.
    static VoxelFileResult Read(const std::filesystem::path& filePath);

    /// The same for bytes already in memory; `name` is what the messages call them.
    static VoxelFileResult Read(std::span<const uint8_t> bytes, const std::string& name);
};

/// Writes a grid and palette as a version 150 .vox file.
class VoxWriter {
public:
    /// `palette` is linear; `compactToMagicaMap`, when long enough, maps a cell's index to the file's palette index.
    static void Write(const std::filesystem::path& absolutePath, const VoxelMesher::VoxelInput& rawInput,
                      std::span<const Color> palette, std::span<const uint8_t> compactToMagicaMap);

    /// The file's bytes.
    static std::vector<uint8_t> Encode(const VoxelMesher::VoxelInput& rawInput, std::span<const Color> palette,
                                       std::span<const uint8_t> compactToMagicaMap);
};

}  // namespace rf
