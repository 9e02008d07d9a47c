#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Kerf/runtime/CallerData.h"
#include "Kerf/runtime/SubBox.h"

namespace rf {

class BoxObj;

/// Hit queries about voxel objects. Each runs one parallel job over the workers and waits for it, so the answer is
/// ready when the call returns and no job outlives its buffers.
namespace KerfCollisionUtil {

/// The distinct objects registered in the world-grid cells that the request's shape touches, in cell order, then
/// in each cell's order. Empty without a world grid.
std::vector<BoxObj*> FindCallerHitCell(const CallerData& callerData);

/// Per object, 1 when one of its sub-boxes meets the request's shape. Refreshes each object's pose first.
std::vector<uint8_t> CallerIntersectWithBoxBatch(std::span<BoxObj* const> boxArr, const CallerData& callerData);

/// Whether the shape meets the object's whole cached cuboid, or with `precise` one of its sub-boxes.
bool CallerIntersectWithBox(const CallerData& callerData, const BoxObj& box, bool precise);

/// Per B object, 1 when one of its sub-boxes touches one of A's, both grown by the connection leniency. Uses the
/// objects' grid indexes and cached poses as they are.
std::vector<uint8_t> BoxIntersectWithManyBoxes(const BoxObj& aBox, std::span<BoxObj* const> bBoxes);

/// The same for one pair, with A's sub-boxes given. Refreshes both poses.
bool BoxIntersectWithBox(BoxObj& aBox, BoxObj& bBox, std::span<const SubBox> aAllSubs);

}  // namespace KerfCollisionUtil
}  // namespace rf
