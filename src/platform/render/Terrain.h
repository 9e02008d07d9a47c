#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/physics/TerrainCollider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace rf {

/// One painted ground: a colour, and a texture tiled over the terrain, tinted by it.
struct TerrainLayer {
    Color color = colors::white;
    TexturePtr texture;     ///< White when unset.
    float tileSize = 4.0f;  ///< Metres that one repeat of the texture covers.
};

/// How much of each layer lies on each texel of the terrain's paint: rows along z, columns along x, the weights of
/// one texel adding up to 1.
struct TerrainAlphamaps {
    int width = 0;
    int height = 0;
    int layers = 0;
    std::vector<float> weights;  ///< (row × width + column) × layers + layer.

    bool IsEmpty() const { return width <= 0 || height <= 0 || layers <= 0; }
    /// 0 outside the map.
    float At(int row, int column, int layer) const;
    void Set(int row, int column, int layer, float weight);
    /// A map of this size in which the first layer covers everything.
    static TerrainAlphamaps Filled(int width, int height, int layers);
};

/// Ground from a height field, drawn from the object's position over `TerrainData::size`, with up to four painted
/// layers. The object's rotation and scale are ignored, so that heights, paint and collider always agree; a
/// `TerrainCollider` beside it shares the same heights.
class Terrain final : public Renderer {
public:
    /// The layers that the shader blends; paint on further layers is stored but not drawn.
    static constexpr int drawnLayers = 4;

    /// Takes the heights and rebuilds the mesh; a collider on the same object gets them too.
    void SetData(std::shared_ptr<const TerrainData> data);
    const std::shared_ptr<const TerrainData>& Data() const { return _data; }

    void SetLayers(std::vector<TerrainLayer> layers);
    const std::vector<TerrainLayer>& Layers() const { return _layers; }
    int LayerCount() const { return int(_layers.size()); }

    /// The paint; its layer count should be the terrain's.
    void SetAlphamaps(TerrainAlphamaps alphamaps);
    const TerrainAlphamaps& Alphamaps() const { return _alphamaps; }

    /// Width, greatest height and length in metres.
    Vec3 Size() const;

    /// The ground's height above the terrain's own position under a world point, as the collider has it.
    float SampleHeight(const Vec3& world) const;

    /// The surface normal at (u, v), both 0 to 1 across the terrain, blended between the samples.
    Vec3 GetInterpolatedNormal(float u, float v) const;

    Bounds WorldBounds() const override;
    const Mesh* PrepareMesh(const CameraView& view, Mat4& localToWorld) override;
    std::span<const MeshPart> Parts() const override { return _parts; }

    void OnCreated() override;

    /// Cells along each side of a square part of the mesh, which is culled alone.
    static constexpr int partCells = 32;
    /// Cells along each side of a quarter of a part, which is culled alone but drawn at its part's detail.
    static constexpr int quarterCells = partCells / 2;
    /// Detail levels of a part: level n draws cells 2^n wide inside it, but keeps every vertex along its edges, so
    /// that parts at different levels meet without cracks.
    static constexpr int detailLevels = 3;
    /// The distance from the camera to a part beyond which it is drawn at the next coarser level.
    static constexpr std::array<float, detailLevels - 1> detailDistances{50.0f, 100.0f};

private:
    void RebuildMesh();
    void UploadPaint();
    Vec3 SampleNormal(int x, int z) const;

    std::shared_ptr<const TerrainData> _data;
    std::vector<TerrainLayer> _layers;
    TerrainAlphamaps _alphamaps;
    MeshPtr _mesh;
    std::vector<Bounds> _localParts;  ///< Each part's bounds about the terrain's own position.
    /// Each part's runs of indices at every detail level, finest first, into the part's own block of vertices: one
    /// run for each quarter, one after another, with the quarter's bounds about the terrain's own position.
    std::vector<std::array<std::vector<MeshPart>, detailLevels>> _detailRuns;
    std::vector<MeshPart> _parts;  ///< Bounds in the world, as last prepared.
};

}  // namespace rf
