#pragma once

namespace rf {

/// A look at the renderer before the destruction engine exists: a voxel wall of each of the eight materials in the
/// sun, a piece that keeps dissolving, and a burst of particles. Reached by the name "MaterialShowcase".
void BuildMaterialShowcase();

}  // namespace rf
