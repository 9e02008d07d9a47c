#pragma once

#include <string_view>

#include "destruction/VoxelMaterialType.h"

namespace rf {

class BoxObj;
class SceneObject;

/// Makes `object` a voxel object of the baked model "models/<model>.vox": its merged sub-boxes, sizes, palette,
/// material table, index and faces, with the model's mesh drawn on it, centred on the object. Nothing else goes on
/// the object, since a cut sends it to the pool with all that it carries. The model is read once for the run.
/// Throws AssetError when the model is missing.
BoxObj& AddBakedVoxelObject(SceneObject& object, std::string_view model);

/// The material of most of the model's voxels, as the index lists it first.
VoxelMaterialType MainMaterialOf(std::string_view model);

}  // namespace rf
