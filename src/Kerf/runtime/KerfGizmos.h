#pragma once

#include <span>

#include "Kerf/runtime/SubBox.h"
#include "platform/math/Color.h"
#include "platform/math/Rotation.h"

namespace rf {

class BoxObj;

/// The destruction engine's debug shapes, drawn through the platform's debug lines.
namespace KerfGizmosUtil {

void DrawBox(const Vec3& center, const Vec3& size, const Quat& rotation, const Color& color);
void DrawSphere(const Vec3& center, float radius, const Color& color);

}  // namespace KerfGizmosUtil

/// What a voxel object shows of itself for debugging: its index cells and sub-boxes, its world-grid cells, the boxes
/// of the child transforms that it hands to its fragments, and its links to the objects it attaches to or requires.
namespace KerfGizmos {

/// Every frame, for an object with `canShowGizmos`.
void DrawBoxObj(BoxObj& box);

/// The cells of one index and their sub-boxes: all of them for index -1, else that cell alone.
void DrawLeaf(const BoxObj& box, std::span<const int32_t> originalIndices, std::span<const CellData> cells,
              int32_t cellLength, int32_t index);

/// The face rectangles of one sub-box, each a flat box on its face.
void DrawSubMesh(const BoxObj& box, const SubBox& sb);

/// The links of an object to those it attaches to and requires.
void DrawSelected(const BoxObj& box);

/// A bar from `parent` to `child`, as thick as half the child's voxel.
void DrawConnection(const BoxObj* parent, const BoxObj* child, const Color& color);

/// The child's own voxel size when it has one, else the manager's default.
float GetBoneVoxelSize(const BoxObj* child);

}  // namespace KerfGizmos
}  // namespace rf
