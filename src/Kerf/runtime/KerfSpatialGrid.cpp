/*
 * Lays a fixed block of cells around the component and registers boxes in the cells that their
 * bounds touch. SetupVars derives counts, sizes and the lower corner, BuildGrid allocates the
 * cells from them, and AddBoxObj turns bounds into index spans and links box and cell in both
 * directions. The corner is taken from the position at that time, so moving the component later
 * does not move the cells until the grid is built again.
 */
#include "Kerf/runtime/KerfSpatialGrid.h"

#include <algorithm>
#include <cmath>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfGlobalVars.h"
#include "platform/scene/SceneObject.h"

namespace rf {

namespace {

// The cells that [low, high] covers on one axis, clamped to the grid; empty when hi < lo.
struct CellSpan {
    int32_t lo = 0, hi = -1;
};

CellSpan SpanOf(float low, float high, float min, float cellSize, int32_t count) {
    const int32_t lo = FloorToInt((static_cast<double>(low) - min) / cellSize);
    // Rounding up and stepping back keeps a face on a boundary out of the next cell: with min -50
    // and cell size 10, the range -30 to -10 gives cells 2 to 3, not 4.
    const int32_t hi = CeilToInt((static_cast<double>(high) - min) / cellSize) - 1;
    // Needs a count of at least 1, which SetupVars ensures. With 10 cells, a range wholly beyond
    // the far side becomes cell 9 at both ends.
    return {std::clamp(lo, 0, count - 1), std::clamp(hi, 0, count - 1)};
}

}  // namespace

void KerfSpatialGrid::OnCreated() {
    if (!KerfGlobalVars::IsPlaying()) return;
    if (KerfSpatialGrid* const other = KerfSpatialGridInstance(); other && other != this) {
        Owner().Destroy();
        return;
    }
    // Built before the instance is published, so whoever finds the grid finds its cells ready.
    BuildGrid();
    *instance = Ref<KerfSpatialGrid>(this);
}

void KerfSpatialGrid::SetupVars() {
    const float shortest = std::min({gridBounds.x, gridBounds.y, gridBounds.z});
    // Bounds of 100, 50 and 25 at resolution 10 give an edge of 2.5 and thus 40, 20 and 10 cells.
    // A resolution below 2 counts as 1.
    const float edge = shortest / static_cast<float>(resolution >= 2 ? resolution : 1);
    const auto count = [edge](float side) { return std::max(1, RoundToInt(side / edge)); };
    cellAmountPerX = count(gridBounds.x), cellAmountPerY = count(gridBounds.y), cellAmountPerZ = count(gridBounds.z);
    // The rounded count is divided back into the side, so the cells fill it exactly: a side of 13
    // with edge 5 gets 3 cells of about 4.33.
    cellSizeX = gridBounds.x / static_cast<float>(cellAmountPerX);
    cellSizeY = gridBounds.y / static_cast<float>(cellAmountPerY);
    cellSizeZ = gridBounds.z / static_cast<float>(cellAmountPerZ);
    cell3D = {cellSizeX, cellSizeY, cellSizeZ};
    preFloatRight = {cellSizeX, 0, 0}, preFloatUp = {0, cellSizeY, 0}, preFloatForward = {0, 0, cellSizeZ};
    gridMin = Owner().Position() - gridBounds / 2.0f;
    // In 64 bits first: a grid too fine to count is left empty instead of wrapping.
    const int64_t cells = int64_t{cellAmountPerX} * cellAmountPerY * cellAmountPerZ;
    // A total of 0 makes BuildGrid stop early and AddBoxObj return an empty list.
    total = totalCells = cells <= KerfGlobalVars::IntInfinity ? static_cast<int32_t>(cells) : 0;
    UpdateCellDrawingForCount();
}

void KerfSpatialGrid::UpdateCellDrawingForCount() {
    // Acts only on a crossing: at a threshold of 50000, going from 40000 to 60000 cells saves
    // showCells and hides them, and falling to 30000 restores it. Clearing canAutoDisable protects
    // the saved state from being overwritten meanwhile.
    if (previousTotalCells < threshold && totalCells > threshold && canAutoDisable) {
        savedShowCellsState = showCells;
        showCells = false;
        canAutoDisable = false;
    } else if (totalCells < threshold && !canAutoDisable) {
        canAutoDisable = true;
        showCells = savedShowCellsState;
    }
    previousTotalCells = totalCells;
}

void KerfSpatialGrid::BuildGrid() {
    SetupVars();
    // Replaces all former cells and their registrations. Boxes still hold shared pointers to the
    // old cells until they are added again.
    gridData.assign(static_cast<size_t>(totalCells), nullptr);
    if (totalCells == 0) return;
    for (int32_t x = 0; x < cellAmountPerX; ++x)
        for (int32_t y = 0; y < cellAmountPerY; ++y)
            for (int32_t z = 0; z < cellAmountPerZ; ++z) {
                // The loops run in the order of CellIndex, so slots fill one after another: in a
                // 10 x 10 x 10 grid, cell (2, 3, 4) is slot 234.
                gridData[static_cast<size_t>(CellIndex(x, y, z))] =
                    std::make_shared<WorldCellData>(WorldCellData{x, y, z, {}});
            }
}

std::vector<WorldCellPtr>& KerfSpatialGrid::AddBoxObj(BoxObj& box, float lowX, float lowY, float lowZ, float highX,
                                                      float highY, float highZ) {
    std::vector<WorldCellPtr>& cells = box.cellDataList;
    cells.clear();
    if (totalCells == 0) return cells;
    const CellSpan sx = SpanOf(lowX, highX, gridMin.x, cellSizeX, cellAmountPerX);
    const CellSpan sy = SpanOf(lowY, highY, gridMin.y, cellSizeY, cellAmountPerY);
    const CellSpan sz = SpanOf(lowZ, highZ, gridMin.z, cellSizeZ, cellAmountPerZ);
    // Bounds without thickness that lie exactly on an inner cell boundary give hi below lo, and
    // the box is then registered nowhere.
    if (sx.hi < sx.lo || sy.hi < sy.lo || sz.hi < sz.lo) return cells;
    for (int32_t x = sx.lo; x <= sx.hi; ++x)
        for (int32_t y = sy.lo; y <= sy.hi; ++y)
            for (int32_t z = sz.lo; z <= sz.hi; ++z) {
                const int32_t index = CellIndex(x, y, z);
                if (index >= total) continue;
                const WorldCellPtr& cell = gridData[static_cast<size_t>(index)];
                cell->boxObjList.emplace_back(box);
                cells.push_back(cell);
            }
    return cells;
}

// The dot product is 1 for no rotation, so a turn of more than about 0.16 degrees is undone, while
// rounding noise does not cause a write every frame.
void KerfSpatialGrid::OnAfterUpdate() {
    // The grid is always aligned with the world axes.
    if (glm::dot(Owner().Rotation(), Quat()) <= 0.999999f) Owner().SetRotation(Quat());
}

void KerfSpatialGrid::OnDestroy() {
    // A duplicate destroyed in OnCreated must leave the first grid's slot alone.
    if (KerfSpatialGridInstance() == this) *instance = Ref<KerfSpatialGrid>();
}

}  // namespace rf
