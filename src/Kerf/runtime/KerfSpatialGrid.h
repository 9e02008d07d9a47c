#pragma once

#include <cstdint>
#include <vector>

#include "Kerf/runtime/WorldCellData.h"
#include "platform/core/Static.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace rf {

/// The scene's broad phase of voxel objects: a fixed grid of world-aligned cells over a box of the world, each
/// listing the objects whose world bounds touch it. Cells are indexed (x * nY + y) * nZ + z.
class KerfSpatialGrid : public Component {
public:
    using WorldCellData = rf::WorldCellData;

    Vec3 gridBounds{100.0f, 100.0f, 100.0f};  ///< World size of the gridded box, centred on the component.
    int32_t resolution = 10;                  ///< Cells along the shortest side.

    // Derived by SetupVars.
    int32_t cellAmountPerX = 0, cellAmountPerY = 0, cellAmountPerZ = 0;
    float cellSizeX = 0, cellSizeY = 0, cellSizeZ = 0;
    Vec3 cell3D{0.0f};
    Vec3 preFloatRight{0.0f}, preFloatUp{0.0f}, preFloatForward{0.0f};
    Vec3 gridMin{0.0f};
    int32_t total = 0;
    int32_t totalCells = 0;
    std::vector<WorldCellPtr> gridData;

    // Whether the cells are drawn through the debug lines. A grid too fine to draw switches its cell drawing off, and
    // back on when it is coarse enough again.
    bool canDebug = false;
    bool canShowGizmos = false;
    bool showCells = false;
    int32_t showIndex = -1;                      ///< The one cell to draw; -1 draws all.
    std::vector<WorldCellPtr> visualizeCellArr;  ///< Cells drawn besides, in the third colour.
    int32_t threshold = 50000;                   ///< Above this many cells the cell drawing switches itself off.
    int32_t previousTotalCells = 0;
    bool canAutoDisable = true;  ///< Cleared while the drawing is switched off for the count.
    bool savedShowCellsState = false;

    /// The scene's grid, or null.
    static KerfSpatialGrid* KerfSpatialGridInstance() { return instance->Get(); }

    /// Computes the cell counts and sizes from the bounds and resolution at the component's position.
    void SetupVars();

    /// SetupVars, then every cell, x outermost and z innermost.
    void BuildGrid();

    /// Registers the object in every cell that its world bounds touch and returns its refilled cell list. Bounds
    /// outside the grid are clamped to the boundary cells; a high face on a cell boundary stays out of the next cell.
    std::vector<WorldCellPtr>& AddBoxObj(BoxObj& box, float lowX, float lowY, float lowZ, float highX, float highY,
                                         float highZ);

    /// Draws cells as wire boxes in `color`, and the objects registered in them in the third colour.
    void DrawCells(const std::vector<WorldCellPtr>& cells, const Color& color) const;

    /// The flat index of a cell.
    int32_t CellIndex(int32_t x, int32_t y, int32_t z) const { return (x * cellAmountPerY + y) * cellAmountPerZ + z; }

    void OnCreated() override;
    void OnAfterUpdate() override;
    void OnDebugDraw() override;
    void OnDestroy() override;

private:
    /// Switches the cell drawing off when the count rises above the threshold, and back as it was when it falls.
    void UpdateCellDrawingForCount();

    static inline Static<Ref<KerfSpatialGrid>> instance;
};

}  // namespace rf
