#pragma once

#include <span>
#include <vector>

#include "Kerf/pipelines/MeshFaces.h"
#include "Kerf/runtime/BoxTrans.h"
#include "platform/render/Mesh.h"

namespace rf::MeshBuildPipeline {

/// The vertex of the destruction engine's meshes: 44 bytes, one interleaved stream.
struct BoxVert {
    Vec3 pos;
    Vec3 nrm;
    Color32 color;  ///< The palette colour; alpha holds the material type id.
    Vec2 uv;        ///< Position in a 256-entry palette strip.
    Vec2 uv1;       ///< Planar position on the face.

    static const VertexLayout& Layout();
};
static_assert(sizeof(BoxVert) == 44);

/// Each quad overhangs its rectangle by this fraction of a voxel, so that neighbouring quads leave no cracks.
inline constexpr float FACE_PADDING = 0.0001f;

Vec3 NormalOf(uint8_t dir);
Vec2 PlanarUv(const Vec3& localPos, uint8_t dir);

/// The palettes of one build: 256 colours and 256 material ids per object, or empty.
struct BuildPalette {
    std::span<const Color32> colors;
    std::span<const uint8_t> materialTypeLut;

    Color32 ColorOf(int objectIndex, uint8_t magicaIndex) const;
};

/// Writes the quads of one sub-box in its object's frame: 4 vertices and 6 indices per face, from face `firstFace`.
void EmitGeometryPerSub(const SubBox& sub, std::span<const QuadRect> faces, const DestructionPipeline::BoxTrans& t,
                        bool nonDestructionCall, Color32 color, int firstFace, std::span<BoxVert> vertices,
                        std::span<uint32_t> indices);

/// Writes one face in the per-cell frame at `vPtr` and `tPtr`, and advances them; the triangle order follows the
/// winding, so mirrored objects stay outward.
void AddQuad(uint8_t dir, int32_t rX, int32_t rY, int32_t rZ, int32_t rW, int32_t& vPtr, int32_t& tPtr, int32_t minX,
             int32_t minY, int32_t minZ, const Vec3& size, const Vec3& adj, float voxelSize, uint8_t colorIdx,
             std::span<BoxVert> vBuf, std::span<uint32_t> tBuf, bool localSpace, const Vec3& invLossyScale,
             Color32 vtxColor);

/// One object's mesh from its sub-boxes and their face ranges in `faces`.
void FillMesh(Mesh& mesh, std::span<const SubBox> subs, std::span<const QuadRect> faces,
              const DestructionPipeline::BoxTrans& t, bool nonDestructionCall, const BuildPalette& palette,
              int objectIndex);

}  // namespace rf::MeshBuildPipeline
