#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"

namespace rf {

/// The flat, evenly divided grid that the water shader lifts into waves. Built while the scene is set up, through
/// the operations below; at run time it does nothing by itself.
class WaterPlane final : public Component {
public:
    using Requires = RequiredComponents<MeshFilter>;

    float _width = 10.0f;   ///< Metres along x, at least 0.1.
    float _length = 10.0f;  ///< Metres along z, at least 0.1.
    int _segmentsX = 30;    ///< 1 to 500.
    int _segmentsZ = 30;    ///< 1 to 500.

    int VertexCount() const { return (_segmentsX + 1) * (_segmentsZ + 1); }
    int TriangleCount() const { return 2 * _segmentsX * _segmentsZ; }

    // The grid density of each quality level; Low has none of its own.
    void PresetPotato() { SetSegments(10); }
    void PresetMedium() { SetSegments(30); }
    void PresetHigh() { SetSegments(80); }
    void PresetUltra() { SetSegments(200); }

    /// Builds the mesh from the fields and gives it to the mesh filter.
    void GenerateMesh();

    /// A grid centred on the origin, rows along z, with texture coordinates from 0 to 1, in parts of square tiles.
    static MeshPtr BuildMesh(float width, float length, int segX, int segZ);

    /// Cells along each side of a tile that is culled alone.
    static constexpr int tileCells = 10;
    /// How far above and below the grid a tile's bounds reach: past the swells that the water shader lifts it by.
    static constexpr float swellReach = 2.0f;

    /// Whether BuildMesh would need 32-bit indices on a device that stores them at their smallest.
    static bool NeedsWideIndices(int vertexCount) { return vertexCount > 65535; }

private:
    void SetSegments(int segments);
};

}  // namespace rf
