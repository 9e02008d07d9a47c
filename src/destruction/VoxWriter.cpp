/*
 * Encodes a voxel grid as a version 150 .vox file in memory, then writes it out. The voxel records
 * are collected first, because their number decides the chunk sizes that stand ahead of the
 * contents. SIZE, XYZI and RGBA follow as children of MAIN. Grid y and z trade places in the size
 * and in each record alike, as the file has z up.
 */
#include <cmath>
#include <string_view>

#include "destruction/VoxelFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

void PutInt(std::vector<uint8_t>& out, uint32_t value) {
    // Low byte first on any machine: 150 becomes 150, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view id, size_t contentSize, size_t childrenSize) {
    out.insert(out.end(), id.begin(), id.end());
    PutInt(out, static_cast<uint32_t>(contentSize));
    PutInt(out, static_cast<uint32_t>(childrenSize));
}

/// One channel as a byte, clamped, so that bright linear colours cannot wrap.
uint8_t Channel(float value) {
    return static_cast<uint8_t>(Clamp(ToInt(value * 255.0f + 0.5f), 0, 255));
}

}  // namespace

std::vector<uint8_t> VoxWriter::Encode(const VoxelMesher::VoxelInput& in, std::span<const Color> palette,
                                       std::span<const uint8_t> compactToMagicaMap) {
    std::vector<uint8_t> records;
    for (int x = 0; x < in.SizeX; ++x) {
        for (int y = 0; y < in.SizeY; ++y) {
            for (int z = 0; z < in.SizeZ; ++z) {
                const uint8_t cell = in.At(x, y, z);
                // Empty cells go before the range check, so empty space beyond 255 brings no
                // warnings.
                if (cell == VoxelMesher::EditorEmptyVoxelIndex) continue;
                if (x > 255 || y > 255 || z > 255) {
                    Log::Warning("[VoxWriter] Voxel at ({},{},{}) exceeds MagicaVoxel 255-per-axis limit; skipped.", x,
                                 y, z);
                    continue;
                }
                // Cells past the end of the map keep their own index; an empty map changes
                // nothing.
                const uint8_t index = cell < compactToMagicaMap.size() ? compactToMagicaMap[cell] : cell;
                if (index == 255) {
                    // Index 255 + 1 would wrap to 0, which MagicaVoxel reads as no voxel at all.
                    Log::Warning(
                        "[VoxWriter] Voxel at ({},{},{}) maps to palette index 255, which the file cannot "
                        "hold; skipped.",
                        x, y, z);
                    continue;
                }
                // A cell at (1, 2, 3) with index 4 is stored as 1, 3, 2, 5.
                const std::array<uint8_t, 4> record{static_cast<uint8_t>(x), static_cast<uint8_t>(z),
                                                    static_cast<uint8_t>(y), static_cast<uint8_t>(index + 1)};
                records.insert(records.end(), record.begin(), record.end());
            }
        }
    }
    // Each 12 is a chunk header, a four-byte id and two sizes. These sums must match what is
    // written below; with no voxels they come to 24 + 16 + 1036 = 1076.
    const size_t sizeChunk = 12 + 12, xyziChunk = 12 + 4 + records.size(), rgbaChunk = 12 + 1024;
    std::vector<uint8_t> out{'V', 'O', 'X', ' '};
    PutInt(out, 150);
    PutChunk(out, "MAIN", 0, sizeChunk + xyziChunk + rgbaChunk);
    PutChunk(out, "SIZE", 12, 0);
    PutInt(out, static_cast<uint32_t>(in.SizeX));
    PutInt(out, static_cast<uint32_t>(in.SizeZ));
    PutInt(out, static_cast<uint32_t>(in.SizeY));
    PutChunk(out, "XYZI", 4 + records.size(), 0);
    PutInt(out, static_cast<uint32_t>(records.size() / 4));
    out.insert(out.end(), records.begin(), records.end());
    PutChunk(out, "RGBA", 1024, 0);
    // Entry i colours stored index i + 1, so the shift in the records leads back to palette[i].
    // Missing entries become white.
    for (size_t i = 0; i < 255; ++i) {
        const Color c = i < palette.size() ? palette[i].Srgb() : colors::white;
        const std::array<uint8_t, 4> entry{Channel(c.r), Channel(c.g), Channel(c.b), 255};
        out.insert(out.end(), entry.begin(), entry.end());
    }
    // No byte can name index 256; this entry only fills the chunk to its 1024 bytes.
    const std::array<uint8_t, 4> last{0, 0, 0, 255};
    out.insert(out.end(), last.begin(), last.end());
    return out;
}

void VoxWriter::Write(const std::filesystem::path& absolutePath, const VoxelMesher::VoxelInput& rawInput,
                      std::span<const Color> palette, std::span<const uint8_t> compactToMagicaMap) {
    Files::WriteBytes(absolutePath, Encode(rawInput, palette, compactToMagicaMap));
}

}  // namespace rf
