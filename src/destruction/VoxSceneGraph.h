#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "destruction/VoxByteReader.h"

namespace rf {

/// The transform, group and shape nodes of a .vox file, which place its models in one scene.
class VoxSceneGraph {
public:
    /// What one scene may place. A node that two others list is placed twice, so a small file could ask for far more
    /// than it holds; the walk is counted first and refused over these.
    static constexpr uint64_t maxPlacedModels = uint64_t{1} << 16;
    static constexpr uint64_t maxPlacedVoxels = uint64_t{1} << 23;
    static constexpr uint64_t maxWalkedNodes = uint64_t{1} << 20;

    /// Reads one node chunk ("nTRN", "nGRP" or "nSHP").
    void Add(std::string_view id, VoxByteReader& node);

    /// Replaces the models by their placed instances, with global voxel positions. A file without nodes keeps its
    /// models where they are. Throws VoxFormatError on cycles, missing nodes, a scene over the limits above or
    /// unreasonable extents. Neither walk recurses, so a chain of any depth is safe.
    void Place(std::vector<VoxFile::Model>& models) const;

private:
    struct Transform {
        int rotation = 4;  ///< MagicaVoxel's packed rotation; 4 is the identity.
        Int3 translation{0};
    };
    struct Node {
        enum class Kind { Transform, Group, Shape } kind = Kind::Group;
        Transform transform;
        std::vector<int> children;  ///< Of a transform its one child, of a group its children, of a shape its models.
    };
    struct Placement {
        Mat3 rotation{1.0f};
        glm::i64vec3 translation{0};
    };
    /// The nodes in the order of their ids, the first the root; children are found by binary search.
    struct Scene {
        std::vector<int> ids;
        std::vector<const Node*> nodes;

        /// The index of a node, or a VoxFormatError for a missing one.
        int IndexOf(int id) const;
    };
    /// What the walk below a node comes to, each part saturating well below overflow.
    struct Tally {
        uint64_t nodes = 0;
        uint64_t models = 0;
        uint64_t voxels = 0;
    };

    static VoxFile::Model PlaceModel(const VoxFile::Model& model, const Placement& placement);
    /// Checks every node reached from the root and counts what placing it would make, without placing anything.
    static Tally Count(const Scene& scene, const std::vector<VoxFile::Model>& models);
    static std::vector<VoxFile::Model> Walk(const Scene& scene, const std::vector<VoxFile::Model>& models,
                                            const Tally& tally);

    std::map<int, Node> _nodes;
};

}  // namespace rf
