#pragma once

namespace rf {

class BoxObj;

/// Fills a voxel object's voxel-lit palette and material table from the model source on it or above it: through the
/// source's map of compact indexes, else from the vertices of the object's own mesh, else from the compact palette.
/// False when there is no source, profile or compact palette to read.
bool HydrateVoxelLitFromSource(BoxObj& box);

}  // namespace rf
