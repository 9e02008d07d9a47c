/*
 * Draws the world grid as gizmos: one box for each chosen cell, and one for each voxel object
 * registered in it, so an object that spans several drawn cells is drawn once per cell.
 */
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfGizmos.h"
#include "Kerf/runtime/KerfSpatialGrid.h"

namespace rf {

void KerfSpatialGrid::DrawCells(const std::vector<WorldCellPtr>& cells, const Color& color) const {
    for (const WorldCellPtr& cell : cells) {
        if (!cell) continue;
        // Adding 0.5 moves from the cell's low corner to its middle: with gridMin 0 and a cell
        // edge of 2, index 3 is centred at 7.
        const Vec3 center =
            gridMin + Vec3(float(cell->x) + 0.5f, float(cell->y) + 0.5f, float(cell->z) + 0.5f) * cell3D;
        KerfGizmosUtil::DrawBox(center, cell3D, Quat(), color);
        for (const Ref<BoxObj>& box : cell->boxObjList) {
            if (const BoxObj* const registered = box.Get()) {
                KerfGizmosUtil::DrawBox(registered->centerPos,
                                        Vec3(registered->sizeX, registered->sizeY, registered->sizeZ),
                                        Quat(registered->qw, registered->qx, registered->qy, registered->qz),
                                        KerfGlobalVars::kerfThirdColor);
            }
        }
    }
}

void KerfSpatialGrid::OnDebugDraw() {
    if (!canShowGizmos || !showCells) return;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (showIndex >= 0 && size_t(showIndex) < gridData.size()) {
        DrawCells({gridData[size_t(showIndex)]}, KerfGlobalVars::kerfPrimaryColor);
    } else if (showIndex < 0) {
        DrawCells(gridData, KerfGlobalVars::kerfPrimaryColor);
    }
    DrawCells(visualizeCellArr, KerfGlobalVars::kerfThirdColor);
}

}  // namespace rf
