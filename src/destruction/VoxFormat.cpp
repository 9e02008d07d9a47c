/*
 * Decodes a .vox buffer in one pass over a flat list of chunks: sizes and voxels pair up into
 * models, node chunks gather in a scene graph, and a palette chunk takes the place of the default
 * one. The graph places the models only once every chunk is read, since nodes refer to models by
 * index. Last, colour indexes move down by one and colourless voxels go. Reads are bounds-checked,
 * so truncated input ends in a VoxFormatError.
 */
#include "destruction/VoxFormat.h"

#include <fmt/core.h>

#include <array>
#include <map>
#include <string>

#include "destruction/VoxByteReader.h"
#include "destruction/VoxSceneGraph.h"

namespace rf {
namespace {

constexpr int maxModelSide = 2048;

struct Chunk {
    std::string id;
    // A view into the caller's bytes, valid only as long as that buffer lives.
    std::span<const uint8_t> content;
};

/// The children of MAIN, in order. Unknown chunks are kept and skipped by the caller.
std::vector<Chunk> ReadChunks(VoxByteReader& file) {
    std::vector<Chunk> chunks;
    while (file.Remaining() > 0) {
        const auto id = file.Take(4);
        const size_t contentSize = file.Count(1);
        const int32_t childrenSize = file.Int();
        // Count checked contentSize before the children's size was read, so up to four of those
        // bytes may be gone by now; the min keeps the unsigned subtraction from wrapping. With a
        // content of 10 and 6 bytes left it gives 6 - 6 = 0, and Take below then throws.
        if (childrenSize < 0 || size_t(childrenSize) > file.Remaining() - std::min(file.Remaining(), contentSize)) {
            throw VoxFormatError("a chunk's children run past the end of the file");
        }
        chunks.push_back({std::string(id.begin(), id.end()), file.Take(contentSize)});
        if (chunks.back().id == "MAIN") chunks.pop_back();  // Its children follow as the next chunks.
    }
    return chunks;
}

VoxFile::Model ReadModel(std::span<const uint8_t> size, std::span<const uint8_t> xyzi) {
    VoxByteReader s(size), v(xyzi);
    VoxFile::Model model;
    // Braces evaluate left to right, so the three reads fill x, y and z in file order; function
    // arguments would not promise that.
    model.size = {s.Int(), s.Int(), s.Int()};
    for (int a = 0; a < 3; ++a) {
        if (model.size[a] < 1 || model.size[a] > maxModelSide) {
            throw VoxFormatError(fmt::format("a model of size {} x {} x {}", model.size.x, model.size.y, model.size.z));
        }
    }
    // Count refuses more voxels than the remaining bytes can hold, which also bounds the reserve
    // below.
    const size_t count = v.Count(4);
    model.voxels.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto b = v.Take(4);
        const Int3 position(b[0], b[1], b[2]);
        // Such a voxel would turn about the wrong pivot and land where its model's neighbours are; MagicaVoxel
        // never writes one, so the file is damaged.
        if (glm::any(glm::greaterThanEqual(position, model.size))) {
            throw VoxFormatError(fmt::format("a voxel at ({}, {}, {}) lies outside its model of {} x {} x {}",
                                             position.x, position.y, position.z, model.size.x, model.size.y,
                                             model.size.z));
        }
        model.voxels.push_back({position, b[3]});
    }
    return model;
}

std::vector<Color32> ReadPalette(std::span<const uint8_t> content) {
    VoxByteReader r(content);
    std::vector<Color32> palette;
    for (int i = 0; i < 256; ++i) {
        const auto b = r.Take(4);
        palette.push_back({b[0], b[1], b[2], b[3]});
    }
    return palette;
}

}  // namespace

std::vector<Color32> VoxFile::DefaultPalette() {
    std::vector<Color32> palette;
    // The colour cube without black gives 6 * 6 * 6 - 1 = 215 entries, the four ramps below 40,
    // and the clear one at the end makes 256.
    constexpr std::array<uint8_t, 6> steps{0xff, 0xcc, 0x99, 0x66, 0x33, 0x00};
    for (const uint8_t r : steps)
        for (const uint8_t g : steps)
            for (const uint8_t b : steps)
                if (r || g || b) palette.push_back({r, g, b, 255});
    constexpr std::array<uint8_t, 10> ramp{0xee, 0xdd, 0xbb, 0xaa, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    for (int channel = 0; channel < 4; ++channel) {
        for (const uint8_t level : ramp) {
            palette.push_back({channel == 0 || channel == 3 ? level : uint8_t{0},
                               channel == 1 || channel == 3 ? level : uint8_t{0},
                               channel == 2 || channel == 3 ? level : uint8_t{0}, 255});
        }
    }
    palette.push_back({0, 0, 0, 0});
    return palette;
}

VoxFile VoxFile::Parse(std::span<const uint8_t> bytes) {
    VoxByteReader file(bytes);
    const auto magic = file.Take(4);
    if (std::string(magic.begin(), magic.end()) != "VOX ") throw VoxFormatError("not a .vox file");
    const int32_t version = file.Int();
    if (version != 150 && version != 200) throw VoxFormatError(fmt::format("version {} is not supported", version));

    VoxFile result;
    std::vector<std::span<const uint8_t>> sizes;
    VoxSceneGraph graph;
    for (const Chunk& chunk : ReadChunks(file)) {
        if (chunk.id == "SIZE") {
            sizes.push_back(chunk.content);
        } else if (chunk.id == "XYZI") {
            // Each size must be followed by its voxels before the next size: when the second XYZI
            // arrives, one model is done and exactly two sizes must have been seen.
            if (sizes.size() != result.models.size() + 1) throw VoxFormatError("voxels without a size");
            result.models.push_back(ReadModel(sizes.back(), chunk.content));
        } else if (chunk.id == "RGBA") {
            result.palette = ReadPalette(chunk.content);
        } else if (chunk.id == "nTRN" || chunk.id == "nGRP" || chunk.id == "nSHP") {
            VoxByteReader node(chunk.content);
            graph.Add(chunk.id, node);
        }
    }
    if (result.palette.empty()) result.palette = DefaultPalette();
    // Placing comes before the removal below, so skippedVoxels counts a colourless voxel once for
    // each placed copy of its model.
    graph.Place(result.models);
    for (Model& model : result.models) {
        std::erase_if(model.voxels, [&](Voxel& voxel) {
            // Index 0 must be caught before the decrement, which would wrap it to 255.
            if (voxel.colorIndex == 0) return ++result.skippedVoxels, true;
            --voxel.colorIndex;
            return false;
        });
    }
    return result;
}

}  // namespace rf
