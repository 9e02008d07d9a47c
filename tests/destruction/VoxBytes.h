/*
 * Writes the bytes of small .vox files for tests. Each Add function fills a temporary VoxBytes
 * with one chunk's content and appends it to a shared buffer of children, which File finally wraps
 * in the header and the MAIN chunk. Nothing is validated, so broken scenes such as loops or
 * missing children can be written too.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"

namespace rf {

/// Builds .vox files by hand: chunks with their sizes, and the scene graph's strings and dictionaries.
struct VoxBytes {
    std::vector<uint8_t> bytes;

    // Writes the low byte first, so 200 becomes C8 00 00 00. The cast to unsigned makes the shift
    // work on the plain bit pattern, and -1 comes out as four FF bytes.
    void Int(int32_t v) {
        for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
    }
    void String(const std::string& s) {
        Int(static_cast<int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Dict(const std::vector<std::pair<std::string, std::string>>& pairs) {
        Int(static_cast<int32_t>(pairs.size()));
        for (const auto& [key, value] : pairs) String(key), String(value);
    }
    // The id must have at least four characters, since exactly four are copied. The second size,
    // that of nested chunks, is 0 because only MAIN has children here.
    void Chunk(const char* id, const VoxBytes& content) {
        bytes.insert(bytes.end(), id, id + 4);
        Int(static_cast<int32_t>(content.bytes.size()));
        Int(0);
        bytes.insert(bytes.end(), content.bytes.begin(), content.bytes.end());
    }
    static std::vector<uint8_t> File(const VoxBytes& children) {
        VoxBytes file;
        file.bytes = {'V', 'O', 'X', ' '};
        file.Int(200);
        file.bytes.insert(file.bytes.end(), {'M', 'A', 'I', 'N'});
        // MAIN has no content of its own; all the chunks count as its children.
        file.Int(0);
        file.Int(static_cast<int32_t>(children.bytes.size()));
        file.bytes.insert(file.bytes.end(), children.bytes.begin(), children.bytes.end());
        return file.bytes;
    }
};

// Each voxel is x, y, z and a palette index, one byte apiece. Positions outside the size are
// written as given.
inline void AddModel(VoxBytes& children, Int3 size, const std::vector<std::array<uint8_t, 4>>& voxels) {
    VoxBytes s, v;
    s.Int(size.x), s.Int(size.y), s.Int(size.z);
    v.Int(static_cast<int32_t>(voxels.size()));
    for (const auto& voxel : voxels) v.bytes.insert(v.bytes.end(), voxel.begin(), voxel.end());
    children.Chunk("SIZE", s);
    children.Chunk("XYZI", v);
}

inline void AddTransform(VoxBytes& children, int id, int child, const std::string& rotation,
                         const std::string& translation) {
    VoxBytes n;
    // After the child come the reserved id -1, layer 0 and a count of one frame, whose dictionary
    // follows.
    n.Int(id), n.Dict({}), n.Int(child), n.Int(-1), n.Int(0), n.Int(1);
    n.Dict({{"_r", rotation}, {"_t", translation}});
    children.Chunk("nTRN", n);
}

inline void AddGroup(VoxBytes& children, int id, const std::vector<int>& members) {
    VoxBytes n;
    n.Int(id), n.Dict({}), n.Int(static_cast<int32_t>(members.size()));
    for (const int member : members) n.Int(member);
    children.Chunk("nGRP", n);
}

inline void AddShape(VoxBytes& children, int id, int model) {
    VoxBytes n;
    n.Int(id), n.Dict({}), n.Int(1), n.Int(model), n.Dict({});
    children.Chunk("nSHP", n);
}

}  // namespace rf
