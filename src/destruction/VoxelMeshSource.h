#pragma once

#include <memory>
#include <vector>

#include "destruction/VoxelFiles.h"
#include "platform/scene/Component.h"

namespace rf {

class Material;
struct VoxelMaterialProfile;

/// Records which model, material profile and palette map a voxel object was built from. The voxel object's start-up
/// fills its palette and material table from the profile, through the map.
class VoxelMeshSource : public Component {
public:
    std::shared_ptr<const MagicaVoxFile> voxFile;
    float objectScale = 2;
    bool objectScaleInCm = false;
    Ref<Component> targetMeshFilter;
    Ref<Component> targetMeshRenderer;
    std::shared_ptr<const VoxelMaterialProfile> profile;
    std::shared_ptr<const Material> material;
    std::vector<uint8_t> compactToMagicaMap;  ///< Compact palette index to the file's palette index.
    MeshPtr baseMesh;
};

/// Authoring data of a voxel model's look.
class VoxelModelVisuals : public Component {
public:
    std::shared_ptr<const Material> BaseMaterial;
};

}  // namespace rf
