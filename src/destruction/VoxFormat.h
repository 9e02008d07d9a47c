#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/math/Color.h"

namespace rf {

/// Why a .vox file could not be read.
struct VoxFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a MagicaVoxel file holds, with the scene graph applied: every voxel at its global position (the file's axes,
/// z up) with its colour index minus 1, since the file's indexes start at 1. Files of version 150 and 200.
struct VoxFile {
    struct Voxel {
        Int3 position;
        uint8_t colorIndex = 0;
    };
    struct Model {
        Int3 size;
        std::vector<Voxel> voxels;
    };

    std::vector<Model> models;
    std::vector<Color32> palette;  ///< Raw colours; entry i belongs to colour index i + 1.
    int skippedVoxels = 0;         ///< Voxels of colour index 0, which has no colour.

    /// Throws VoxFormatError on anything malformed, before allocating for it.
    static VoxFile Parse(std::span<const uint8_t> bytes);

    /// The palette of files without one.
    static std::vector<Color32> DefaultPalette();
};

}  // namespace rf
