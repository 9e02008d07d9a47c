#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Kerf/runtime/KerfManager.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace rf {

class BoxObj;

/// Where a scene's destruction engine grids the world: a box centred on `centre`, with `resolution` cells along
/// its shortest side. No plane where two objects meet should lie on a cell boundary.
struct KerfWorldGrid {
    Vec3 centre{0.0f};
    Vec3 bounds{100.0f};
    int resolution = 20;
};

/// The destruction engine of a scene: its object pool of voxel objects, collider holders of 50, 10, 5, 2 and 1
/// boxes and of one mesh, and one-box debris cubes; its world grid; and its manager.
KerfManager& AddKerfEngine(const KerfWorldGrid& grid = {});

/// An authored voxel object: a lattice of `size` voxels whose palette index comes from `colour` (255 leaves the
/// voxel empty), centred at `position`.
struct VoxelObjectDef {
    std::string name = "Voxel object";
    Int3 size{1};
    float voxelSize = 0.1f;
    std::function<int(const Int3&)> colour;
    Vec3 position{0.0f};
    Quat rotation{};
    MaterialPtr material;
    KerfManager::ConnectionStateEnum state = KerfManager::ConnectionStateEnum::Connected;
    float massFac = 600;  ///< Density in kg/m³.
    /// When given, 256 colours and material ids by palette index: the object is meshed by the voxel mesher.
    std::vector<Color32> voxelLitPalette;
    std::vector<uint8_t> voxelLitMaterialTypeLut;
};

/// The voxel object, as a scene authors it: its voxels as merged sub-boxes, to be started up by the engine.
BoxObj& AddVoxelObject(const VoxelObjectDef& def);

/// A palette of 256 colours as a strip of 256 by 1, for voxel meshes that look their colour up by index.
MaterialPtr VoxelPaletteMaterial(const std::array<Color32, 256>& palette, int materialType);

}  // namespace rf
