/*
 * Finds which parts of each sub-box's six faces stay visible once its neighbours have covered
 * them. BuildFaces runs ClipCountAndWrite for every sub-box in parallel, each job writing only its
 * own list, then joins the lists in sub-box order, so the result does not depend on scheduling. A
 * fresh search starts from six whole rectangles and cuts them with ClipFace by the neighbours that
 * the object's cells list.
 */
#include "Kerf/pipelines/MeshFaces.h"

#include <algorithm>
#include <array>

#include "platform/tasks/Jobs.h"

namespace rf::MeshBuildPipeline {
namespace {

/// A face's rectangle on a sub-box: X faces span (z, y), Y faces (x, z), Z faces (x, y).
QuadRect FaceOf(const SubBox& s, int dir) {
    const auto d = static_cast<uint8_t>(dir);
    if (dir < 2) return {d, s.minZ, s.maxZ, s.minY, s.maxY};
    if (dir < 4) return {d, s.minX, s.maxX, s.minZ, s.maxZ};
    return {d, s.minX, s.maxX, s.minY, s.maxY};
}

/// Whether `o` reaches across the plane of face `dir` of `s`.
bool ReachesAcross(const SubBox& s, const SubBox& o, int dir) {
    // The neighbour must begin strictly outside the plane and at least touch it. With s at x 4..8,
    // a box at 2..4 covers the NegX face, while one at 4..6 lies inside and does not.
    switch (dir) {
        case 0: return o.minX < s.minX && o.maxX >= s.minX;
        case 1: return o.minX <= s.maxX && o.maxX > s.maxX;
        case 2: return o.minY < s.minY && o.maxY >= s.minY;
        case 3: return o.minY <= s.maxY && o.maxY > s.maxY;
        case 4: return o.minZ < s.minZ && o.maxZ >= s.minZ;
        default: return o.minZ <= s.maxZ && o.maxZ > s.maxZ;
    }
}

// Bounds that only touch count too, because a neighbour lying flat against a face may be listed
// only in the cell next door.
bool CellTouches(const CellData& c, const SubBox& s) {
    return c.minX <= s.maxX && c.maxX >= s.minX && c.minY <= s.maxY && c.maxY >= s.minY && c.minZ <= s.maxZ &&
           c.maxZ >= s.minZ;
}

using Sides = std::array<std::vector<QuadRect>, 6>;

/// Clips the six face lists of `s` by every neighbour listed in the cells that touch it.
void ClipByNeighbours(const FaceInputs& in, const SubBox& s, const BoxMeta& meta, Sides& sides) {
    for (int c = meta.cellStart; c < meta.cellStart + meta.cellCount; ++c) {
        const CellData& cell = in.cells[c];
        if (!CellTouches(cell, s)) continue;
        for (int e = cell.rangeStart; e < cell.rangeEnd; ++e) {
            const SubBox& o = in.subs[in.indices[e]];
            // Equal bounds would fail all six tests below anyway, so this only saves work.
            if (o.SameBounds(s)) continue;
            for (int dir = 0; dir < 6; ++dir) {
                if (!ReachesAcross(s, o, dir)) continue;
                const QuadRect clip = FaceOf(o, dir);
                auto len = static_cast<int32_t>(sides[dir].size());
                // A neighbour listed in several cells is clipped more than once without harm:
                // after the first time nothing of the face overlaps it. A neighbour that meets
                // only the plane, not the rectangle, changes nothing either.
                ClipFace(sides[dir], static_cast<uint8_t>(dir), len, clip.minU, clip.maxU, clip.minV, clip.maxV);
            }
            if (std::ranges::all_of(sides, &std::vector<QuadRect>::empty)) break;
        }
    }
}

}  // namespace

// Cutting [1,3) × [1,3) out of a 4 × 4 rectangle leaves full-height strips at u 0..1 and 3..4,
// then pieces of the middle strip at v 0..1 and 3..4: 4 + 4 + 2 + 2 = 12 cells, none twice. The
// list's order is not kept.
void ClipFace(std::vector<QuadRect>& list, uint8_t dir, int32_t& len, int32_t u0, int32_t u1, int32_t v0, int32_t v1) {
    list.resize(len);
    for (int32_t i = 0; i < len;) {
        const QuadRect r = list[i];
        if (!(r.minU < u1 && u0 < r.maxU && r.minV < v1 && v0 < r.maxV)) {
            ++i;
            continue;
        }
        // The last entry fills the gap and `i` stays put, so whatever lands in this slot is tested
        // next. The remainders lie outside the clip, so the loop ends.
        list[i] = list.back();
        list.pop_back();
        if (r.minU < u0) list.push_back({dir, r.minU, u0, r.minV, r.maxV});
        if (u1 < r.maxU) list.push_back({dir, u1, r.maxU, r.minV, r.maxV});
        const int32_t cu0 = std::max(r.minU, u0), cu1 = std::min(r.maxU, u1);
        if (r.minV < v0) list.push_back({dir, cu0, cu1, r.minV, v0});
        if (v1 < r.maxV) list.push_back({dir, cu0, cu1, v1, r.maxV});
        len = static_cast<int32_t>(list.size());
    }
}

void ClipCountAndWrite(const FaceInputs& in, int32_t self, std::vector<QuadRect>& out) {
    out.clear();
    const SubBox& s = in.subs[self];
    const BoxMeta& meta = in.boxMeta[in.subToBox[self]];
    // Recorded ranges count from the object's own first quad, hence the added eQuadsStart. A
    // quadEnd of 0 means nothing is recorded and the faces are searched anew.
    if (in.canUseExistingQuads && s.quadEnd != 0) {
        const auto recorded =
            in.existingQuads.subspan(meta.eQuadsStart + s.quadStart, std::max(s.quadEnd - s.quadStart, 0));
        out.assign(recorded.begin(), recorded.end());
        return;
    }
    // Each thread keeps its lists: six allocations per sub-box were most of a cut's face search.
    thread_local Sides sides;
    // Also discards what the previous sub-box on this thread left behind.
    for (int dir = 0; dir < 6; ++dir) sides[dir].assign(1, FaceOf(s, dir));
    ClipByNeighbours(in, s, meta, sides);
    size_t total = 0;
    for (const auto& side : sides) total += side.size();
    out.reserve(total);
    for (const auto& side : sides) out.insert(out.end(), side.begin(), side.end());
}

std::vector<QuadRect> BuildFaces(const FaceInputs& in, std::span<SubBox> subs, std::span<BoxMeta> boxMeta) {
    std::vector<std::vector<QuadRect>> perSub(in.subs.size());
    Jobs::Run(static_cast<int>(perSub.size()), 64, [&](int i) { ClipCountAndWrite(in, i, perSub[i]); });

    std::vector<QuadRect> faces;
    for (size_t b = 0; b < boxMeta.size(); ++b) {
        BoxMeta& meta = boxMeta[b];
        meta.quadStart = static_cast<int32_t>(faces.size());
        for (int i = meta.subStart; i < meta.subStart + meta.subCount; ++i) {
            // Ranges are rewritten only after the parallel pass, which may still read the old ones
            // for reuse. They are relative to the object: if it starts at face 10, faces 10..16
            // are stored as 0..6.
            subs[i].quadStart = static_cast<int32_t>(faces.size()) - meta.quadStart;
            faces.insert(faces.end(), perSub[i].begin(), perSub[i].end());
            subs[i].quadEnd = static_cast<int32_t>(faces.size()) - meta.quadStart;
        }
        meta.quadCount = static_cast<int32_t>(faces.size()) - meta.quadStart;
    }
    return faces;
}

std::vector<QuadRect> WholeFaces(const SubBox& box) {
    std::vector<QuadRect> faces;
    faces.reserve(6);
    for (int dir = 0; dir < 6; ++dir) faces.push_back(FaceOf(box, dir));
    return faces;
}

}  // namespace rf::MeshBuildPipeline
