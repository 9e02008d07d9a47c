/*
 * Draws an object's index cells, sub-boxes, faces and links as debug boxes. BoxObj::OnDebugDraw
 * enters through DrawBoxObj, which hands either the grid index or the kd index to DrawLeaf.
 * Sub-boxes, cells and faces are lattice ranges and go through DrawRange, which places them in the
 * world with the object's cached rotation. Links are drawn apart from this, from the owners' scene
 * positions.
 */
#include "Kerf/runtime/KerfGizmos.h"

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/Extend.h"
#include "Kerf/runtime/KerfSpatialGrid.h"
#include "platform/core/Time.h"
#include "platform/render/DebugDraw.h"
#include "platform/scene/SceneObject.h"

namespace rf {

namespace KerfGizmosUtil {

void DrawBox(const Vec3& center, const Vec3& size, const Quat& rotation, const Color& color) {
    DebugDraw::Box(center, size, rotation, color);
}

void DrawSphere(const Vec3& center, float radius, const Color& color) {
    DebugDraw::Sphere(center, radius, color);
}

}  // namespace KerfGizmosUtil

namespace KerfGizmos {
namespace {

/// The cached rotation, which the drawing turns every box with.
Quat CachedRotation(const BoxObj& box) {
    return Quat(box.qw, box.qx, box.qy, box.qz);
}

void DrawRange(const BoxObj& box, int minX, int minY, int minZ, int maxX, int maxY, int maxZ, const Color& color) {
    Vec3 position, size;
    box.GetSubObjPositionAndSize(minX, minY, minZ, maxX, maxY, maxZ, position, size);
    // DrawSubMesh passes ranges whose minimum equals their maximum on one axis; the small growth
    // leaves such flat boxes some thickness.
    KerfGizmosUtil::DrawBox(position, size + Vec3(0.0001f), CachedRotation(box), color);
}

void DrawSub(const BoxObj& box, const SubBox& sb, const Color& color) {
    DrawRange(box, sb.minX, sb.minY, sb.minZ, sb.maxX, sb.maxY, sb.maxZ, color);
}

void DrawCell(const BoxObj& box, const CellData& cell, const Color& color) {
    DrawRange(box, cell.minX, cell.minY, cell.minZ, cell.maxX, cell.maxY, cell.maxZ, color);
}

/// The boxes of the child transforms that the object hands to its fragments.
void DrawInheritedChildren(const BoxObj& box) {
    for (const BoxObj::InheritChildData& entry : box.inheritChildDataList) {
        const SceneObject* const child = entry.childTrans.Get();
        if (!child) continue;
        // The offset is added to the Euler angles axis by axis, not composed as a second rotation.
        const Quat rotation = Euler(EulerAngles(child->Rotation()) + entry.boundRotOffset);
        // The position offset is added along the world axes and does not turn with the child.
        KerfGizmosUtil::DrawBox(child->Position() + entry.boundPosOffset, entry.boundScale + Vec3(0.0001f), rotation,
                                KerfGlobalVars::kerfSecColor);
    }
}

// Compares addresses, so a null `box` matches an entry that yields null. DrawConnection ignores
// null ends, so DrawSelected needs no check of its own.
bool Contains(const std::vector<Ref<BoxObj>>& list, const BoxObj* box) {
    for (const Ref<BoxObj>& entry : list) {
        if (entry.Get() == box) return true;
    }
    return false;
}

}  // namespace

void DrawBoxObj(BoxObj& box) {
    if (!box.canShowGizmos) return;
    if (box.showGridCells) {
        DrawLeaf(box, box.gridOriginalIndicesArr, box.gridCellDataArr, box.gridCellLength, box.gridCellIndex);
    } else {
        DrawLeaf(box, box.kdOriginalIndicesArr, box.kdCellDataArr, box.kdCellLength, box.kdCellIndex);
    }
    if (!KerfGlobalVars::IsPlaying()) {
        box.UpdateLiveVars(false, true);
    } else if (box.canShowPartitions) {
        // Partitions are shown only during play, and only while a world grid exists.
        if (const KerfSpatialGrid* const grid = KerfSpatialGrid::KerfSpatialGridInstance()) {
            grid->DrawCells(box.cellDataList, KerfGlobalVars::kerfPrimaryColor);
        }
    }
    if (box.canInheritChildTrans) DrawInheritedChildren(box);
}

void DrawLeaf(const BoxObj& box, std::span<const int32_t> originalIndices, std::span<const CellData> cells,
              int32_t cellLength, int32_t index) {
    const Color primary = KerfGlobalVars::kerfPrimaryColor;
    // Limits the stated length to the cells really stored: 12 with 8 stored gives 8, and a
    // negative length gives 0.
    const auto cellCount = static_cast<size_t>(std::max(0, std::min<int32_t>(cellLength, int32_t(cells.size()))));
    if (index == -1) {
        // The sub-boxes come straight from the object's list and not through the cells, so one
        // that several cells refer to is drawn once.
        for (const SubBox& sb : box.allSubList) DrawSub(box, sb, Extend::WithA(primary, 0.75f));
        for (size_t i = 0; i < cellCount; ++i) DrawCell(box, cells[i], Extend::WithA(KerfGlobalVars::white, 0.5f));
        return;
    }
    // Any other index outside the cells draws nothing.
    if (index < 0 || size_t(index) >= cellCount) return;
    const CellData& cell = cells[size_t(index)];
    // Both the position in the entries and the sub-box number it yields are checked, so an index
    // that does not match the current sub-boxes skips entries and reads nothing out of range.
    for (int32_t i = std::max(0, cell.rangeStart); i < cell.rangeEnd && size_t(i) < originalIndices.size(); ++i) {
        const int32_t sub = originalIndices[size_t(i)];
        if (sub >= 0 && size_t(sub) < box.allSubList.size())
            DrawSub(box, box.allSubList[size_t(sub)], Extend::WithA(primary, 0.5f));
    }
    DrawCell(box, cell, KerfGlobalVars::kerfThirdColor);
}

void DrawSubMesh(const BoxObj& box, const SubBox& sb) {
    const Color color{0, 0.5f, 1, 0.4f};
    const int32_t end = std::min<int32_t>(sb.quadEnd, int32_t(box.quadRects.size()));
    for (int32_t i = std::max(0, sb.quadStart); i < end; ++i) {
        const MeshBuildPipeline::QuadRect& r = box.quadRects[size_t(i)];
        // Each face is a copy of the sub-box flattened onto one of its sides. The direction picks
        // the axis and side: 0 and 1 are the low and high x sides, 2 and 3 those of y, and 4 is
        // low z, with any other value taken as high z.
        SubBox face = sb;
        switch (r.dir) {
            case 0:
            case 1:
                face.minX = face.maxX = r.dir == 0 ? sb.minX : sb.maxX;
                // On x faces u runs along z and v along y. For a sub-box from x 2 to 5, direction
                // 1 with u 0 to 4 and v 1 to 3 gives x 5 to 5, z 0 to 4 and y 1 to 3.
                face.minZ = r.minU, face.maxZ = r.maxU, face.minY = r.minV, face.maxY = r.maxV;
                break;
            case 2:
            case 3:
                face.minY = face.maxY = r.dir == 2 ? sb.minY : sb.maxY;
                // On y faces u runs along x and v along z; on z faces v runs along y instead.
                face.minX = r.minU, face.maxX = r.maxU, face.minZ = r.minV, face.maxZ = r.maxV;
                break;
            default:
                face.minZ = face.maxZ = r.dir == 4 ? sb.minZ : sb.maxZ;
                face.minX = r.minU, face.maxX = r.maxU, face.minY = r.minV, face.maxY = r.maxV;
                break;
        }
        DrawSub(box, face, color);
    }
}

void DrawSelected(const BoxObj& box) {
    if (KerfGlobalVars::IsPlaying()) return;
    for (const Ref<BoxObj>& attached : box.wlAttachedBox) {
        const bool required = box.canRequireBoxes && Contains(box.requiredBoxes, attached.Get());
        DrawConnection(&box, attached.Get(),
                       required ? KerfGlobalVars::kerfThirdColor : KerfGlobalVars::kerfPrimaryColor);
    }
    for (const Ref<BoxObj>& required : box.requiredBoxes) {
        // Links drawn by the first loop are skipped. With both flags set, attached A and B and
        // required B and C give A in the primary colour and B and C in the third, each once.
        if (box.canWlAttach && Contains(box.wlAttachedBox, required.Get())) continue;
        DrawConnection(&box, required.Get(), KerfGlobalVars::kerfThirdColor);
    }
}

void DrawConnection(const BoxObj* parent, const BoxObj* child, const Color& color) {
    if (!parent || !child) return;
    const Vec3 from = parent->Owner().Position(), to = child->Owner().Position();
    const float distance = Distance(from, to);
    // Two nearly coincident ends give no usable direction, so the bar then keeps the default
    // rotation.
    const Quat rotation = distance < 0.001f ? Quat() : LookRotation(to - from, axis::up);
    const float thickness = GetBoneVoxelSize(child) * 0.5f;
    // The bar is centred halfway between the ends, and its length lies on local z, the axis that
    // LookRotation points at the child.
    KerfGizmosUtil::DrawBox((from + to) * 0.5f, Vec3(thickness, thickness, distance), rotation, color);
}

float GetBoneVoxelSize(const BoxObj* child) {
    if (child) {
        // A custom size counts only when enabled and positive: enabled with 0, and a `voxelSize`
        // of 0.25, the result is 0.25.
        if (child->canCusVoxelSize && child->cusVoxelSize > 0) return child->cusVoxelSize;
        if (child->voxelSize > 0) return child->voxelSize;
    }
    return *KerfManager::defVoxelSize;
}

}  // namespace KerfGizmos

void BoxObj::OnDebugDraw() {
    if (canShowGizmos) KerfGizmos::DrawBoxObj(*this);
}

}  // namespace rf
