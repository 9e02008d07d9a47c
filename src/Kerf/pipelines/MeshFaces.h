#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Kerf/runtime/SubBox.h"

namespace rf::MeshBuildPipeline {

/// The direction of a face, which fixes its plane on the owning sub-box and its in-plane axes u and v.
enum class Dir : uint8_t { NegX = 0, PosX = 1, NegY = 2, PosY = 3, NegZ = 4, PosZ = 5 };

/// One visible face rectangle in absolute lattice cells of its object; its plane comes from the owning sub-box.
struct QuadRect {
    uint8_t dir = 0;
    int32_t minU = 0, maxU = 0;
    int32_t minV = 0, maxV = 0;

    bool operator==(const QuadRect&) const = default;
};

/// Where the objects of one face build lie in the concatenated inputs and in the face buffer.
struct BoxMeta {
    int32_t subStart = 0;
    int32_t subCount = 0;
    int32_t cellStart = 0;
    int32_t cellCount = 0;
    int32_t eQuadsStart = 0;
    int32_t quadStart = 0;
    int32_t quadCount = 0;
};

/// The concatenated inputs of one face build: entries of `indices` index `subs`, cells' ranges index `indices`.
struct FaceInputs {
    std::span<const SubBox> subs;
    std::span<const int32_t> indices;
    std::span<const CellData> cells;
    std::span<const int32_t> subToBox;
    std::span<const BoxMeta> boxMeta;
    std::span<const QuadRect> existingQuads;
    bool canUseExistingQuads = false;
};

/// Subtracts [u0, u1) × [v0, v1) from every rectangle of `list`'s first `len`, appending the remainders.
void ClipFace(std::vector<QuadRect>& list, uint8_t dir, int32_t& len, int32_t u0, int32_t u1, int32_t v0, int32_t v1);

/// The visible faces of sub-box `self`, by direction: recorded ones when reuse applies, else clipped by neighbours.
void ClipCountAndWrite(const FaceInputs& inputs, int32_t self, std::vector<QuadRect>& out);

/// The faces of every sub-box of every object, in sub-box order, with each sub-box's range set in `subs` and each
/// object's quadStart and quadCount in `boxMeta`. Parallel over sub-boxes.
std::vector<QuadRect> BuildFaces(const FaceInputs& inputs, std::span<SubBox> subs, std::span<BoxMeta> boxMeta);

/// The six whole faces of one box, in direction order.
std::vector<QuadRect> WholeFaces(const SubBox& box);

}  // namespace rf::MeshBuildPipeline
