#pragma once

#include "platform/render/Mesh.h"

namespace rf {

/// A unit cube of the standard vertex, wound clockwise from outside.
MeshPtr UnitCube();

}  // namespace rf
