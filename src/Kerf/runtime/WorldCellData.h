#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace rf {

class BoxObj;

/// One cell of the world grid and the voxel objects registered in it, once per registration.
struct WorldCellData {
    int32_t x = 0, y = 0, z = 0;
    std::vector<Ref<BoxObj>> boxObjList;
};

using WorldCellPtr = std::shared_ptr<WorldCellData>;

}  // namespace rf
