#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "destruction/VoxByteReader.h"

namespace rf {

/// The transform, group and shape nodes of a .vox file, which place its models in one scene.
class VoxSceneGraph {
public:
    /// Reads one node chunk ("nTRN", "nGRP" or "nSHP").
    void Add(std::string_view id, VoxByteReader& node);

    /// Replaces the models by their placed instances, with global voxel positions. A file without nodes keeps its
    /// models where they are. Throws VoxFormatError on cycles, missing nodes or unreasonable extents.
    void Place(std::vector<VoxFile::Model>& models) const;

private:
    struct Transform {
        int child = -1;
        int rotation = 4;  ///< MagicaVoxel's packed rotation; 4 is the identity.
        Int3 translation{0};
    };
    struct Node {
        enum class Kind { Transform, Group, Shape } kind = Kind::Group;
        Transform transform;
        std::vector<int> children;  ///< Of a group; of a shape, its models.
    };
    struct Placement {
        Mat3 rotation{1.0f};
        glm::i64vec3 translation{0};
    };

    void Visit(int id, const Placement& placement, std::vector<int>& path, const std::vector<VoxFile::Model>& models,
               std::vector<VoxFile::Model>& placed, size_t& voxels) const;

    std::map<int, Node> _nodes;
};

}  // namespace rf
