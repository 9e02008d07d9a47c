#pragma once

#include <string_view>

#include "platform/math/Vector.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace rf {

/// A baked model, meshed once and shared: its voxel-lit mesh, centred on its box, and the box's size in metres.
struct VoxelModel {
    MeshPtr mesh;
    Vec3 size;
};

/// "models/<name>.vox" with the index's voxel size and the shared material profile. Throws AssetError when the
/// model is missing.
const VoxelModel& LoadVoxelModel(std::string_view name);

/// The one voxel-lit material that the baked models are drawn with, so that they sort and batch together.
const MaterialPtr& VoxelLitMaterial();

class SceneObject;

/// Draws `model` on `object`, centred on its origin.
void AddVoxelRenderer(SceneObject& object, const VoxelModel& model);

}  // namespace rf
