/*
 * Splits the hit sub-boxes of each object along the faces of the hit region's bounding box.
 * HalfSize gives the region's reach on the object's axes; SliceSub turns it into cuts and sorts
 * the cells into centre and outer lists. Slice27 runs this as a parallel job, waits for it, then
 * joins the lists in object order: centre cells go into the slice, outer cells back into the
 * working lists as survivors.
 */
#include <climits>
#include <cmath>

#include "Kerf/pipelines/DestructionPipeline.h"

namespace rf::DestructionPipeline {
namespace {

/// v rotated by q with v + w·t + q×t, t = 2·(q×v).
Vec3 Rot(const Vec4& q, const Vec3& v) {
    const Vec3 t = 2.0f * Cross(Vec3(q), v);
    return v + q.w * t + Cross(Vec3(q), t);
}

/// Halves to even, in double precision.
int32_t Round(double x) {
    return ToInt(std::nearbyint(x));
}

/// Rounds to a tenth first, so that 3.96 gives 4 and 3.94 gives 3.
int32_t Snap(double x) {
    return ToInt(std::nearbyint(10.0 * x) / 10.0);
}
Int3 Snap(const Vec3& v) {
    return {Snap(v.x), Snap(v.y), Snap(v.z)};
}

/// The half size of the request's hit region along the object's axes.
Vec3 HalfSize(const CallerData& c, const Vec4& iq) {
    if (!c.boxMode) return Vec3(c.radius);
    const float hx = c.boxRotX, hy = c.boxRotY, hz = c.boxRotZ, hw = c.boxRotW;
    // The quaternion product iq × h: the hit box's rotation as seen from the object's frame.
    const float px = iq.w * hx + iq.x * hw + iq.y * hz - iq.z * hy;
    const float py = iq.w * hy - iq.x * hz + iq.y * hw + iq.z * hx;
    const float pz = iq.w * hz + iq.x * hy - iq.y * hx + iq.z * hw;
    const float pw = iq.w * hw - iq.x * hx - iq.y * hy - iq.z * hz;
    const Mat3 m(Vec3(1 - 2 * (py * py + pz * pz), 2 * (px * py + pz * pw), 2 * (px * pz - py * pw)),
                 Vec3(2 * (px * py - pz * pw), 1 - 2 * (px * px + pz * pz), 2 * (py * pz + px * pw)),
                 Vec3(2 * (px * pz + py * pw), 2 * (py * pz - px * pw), 1 - 2 * (px * px + py * py)));
    const Vec3 size(c.boxBoundsX, c.boxBoundsY, c.boxBoundsZ);
    Vec3 half;
    for (int i = 0; i < 3; ++i) {
        // The turned box's half edges, projected on axis i and added up. A 2 × 2 × 2 box turned by
        // 45° about z reaches 0.707 + 0.707 = 1.414 on x and y, and 1 on z.
        half[i] = std::fabs(m[0][i]) * size.x / 2 + std::fabs(m[1][i]) * size.y / 2 + std::fabs(m[2][i]) * size.z / 2;
    }
    return half;
}

struct BoxSlices {
    std::vector<SubObjOutputPair> centre;
    std::vector<SubBox> outer;
    // Inverted until a centre cell arrives, so an object that the region misses hands on min >
    // max.
    Int3 min{INT_MAX};
    Int3 max{INT_MIN};
};

/// Cuts one hit sub-box into its non-empty cells, x slab slowest and z slab fastest.
void SliceSub(const SubBox& s, const BoxTrans& t, const CallerData& c, int box, BoxSlices& out) {
    const float v = t.voxelSize;
    const Vec4 iq = t.InverseRotation();
    const Vec3 hs = HalfSize(c, iq);
    const Int3 e(Round(v * static_cast<float>(s.maxX - s.minX) / v), Round(v * static_cast<float>(s.maxY - s.minY) / v),
                 Round(v * static_cast<float>(s.maxZ - s.minZ) / v));
    const Vec3 centre = t.BoxCenter(s.minX, s.minY, s.minZ, s.maxX, s.maxY, s.maxZ);
    // The sub-box's minimum corner in the world. v * e.x is a float before the halving, so 3 cells
    // of 0.5 step back by 0.75.
    const Vec3 w0 = centre - t.Right() * (v * e.x / 2) - t.Up() * (v * e.y / 2) - t.Fwd() * (v * e.z / 2);
    const Vec3 reach = t.Right() * hs.x + t.Up() * hs.y + t.Fwd() * hs.z;
    const Vec3 lo = Rot(iq, c.pos - reach - w0) / v, hi = Rot(iq, c.pos + reach - w0) / v;
    const Int3 o = Snap(Rot(iq, w0 - t.StartPos()) / v);
    int cuts[3][4];
    for (int a = 0; a < 3; ++a) {
        // Four ascending cuts bound three slabs per axis. With e = 10, lo = 2.6 and hi = 6.2 they
        // are 0, 3, 6, 10. A region past the far end, lo = 12 and hi = 15, gives 0, 10, 10, 10,
        // which leaves the middle slab empty.
        cuts[a][0] = 0;
        cuts[a][1] = Clamp(Round(lo[a]), 0, e[a]);
        // A region turned inside out (a negative size) must not make the slabs overlap.
        cuts[a][2] = std::max(Clamp(Round(hi[a]), 0, e[a]), cuts[a][1]);
        cuts[a][3] = e[a];
    }
    for (int u = 0; u < 27; ++u) {
        // The base-3 digits of u pick the slabs; 13 = 9 + 3 + 1 is the middle slab on all three
        // axes.
        const int slab[3] = {u / 9, (u / 3) % 3, u % 3};
        Int3 start, end;
        for (int a = 0; a < 3; ++a) start[a] = cuts[a][slab[a]], end[a] = cuts[a][slab[a] + 1];
        if (start.x >= end.x || start.y >= end.y || start.z >= end.z) continue;
        const SubBox cell{
            o.x + start.x, o.y + start.y, o.z + start.z, o.x + end.x, o.y + end.y, o.z + end.z, s.magicaIndex, 0, 0};
        if (u != 13) {
            out.outer.push_back(cell);
            continue;
        }
        out.centre.push_back({cell, box});
        const Vec3 c0 = w0 + float(start.x) * t.VRight() + float(start.y) * t.VUp() + float(start.z) * t.VFwd();
        const Int3 m = Snap(Rot(iq, c0 - t.StartPos()) / v);
        out.min = glm::min(out.min, m);
        out.max = glm::max(out.max, m + (end - start));
    }
}

}  // namespace

Task<Sliced> Slice27(std::vector<BoxTrans> boxData, CallerDataPtr callerData, HitSubs hits,
                     std::vector<SubList> workingSubsPerBox, StageContext context) {
    const int n = static_cast<int>(hits.hitSubStarts.size());
    std::vector<BoxSlices> perBox(n);
    // The parameters are taken by value, so they live in the coroutine frame while the job reads
    // them by reference.
    const CallerData& request = *callerData;
    JobHandle job = Jobs::ParallelFor(n, 64, [&](int b) {
        // Index b writes to perBox[b] alone, so the job needs no lock.
        const int start = hits.hitSubStarts[b];
        for (int j = start; j < start + hits.hitSubCounts[b]; ++j) {
            SliceSub(hits.hitSubs[j], boxData[b], request, b, perBox[b]);
        }
    });
    co_await KerfManager::WaitJobComplete(job, context.sync, context.maxFrames);

    Sliced result;
    for (const BoxSlices& box : perBox) {
        result.slice.hitMinInterval.push_back(box.min);
        result.slice.hitMaxInterval.push_back(box.max);
    }
    // On exit the intervals still hold one entry per object, but the working lists go back without
    // the outer cells.
    if (!context.Exiting()) {
        // Box after box, so that the grid and every later stage see the same order at any worker count.
        for (int b = 0; b < n; ++b) {
            auto& centre = perBox[b].centre;
            result.slice.hitCentralSubs.insert(result.slice.hitCentralSubs.end(), centre.begin(), centre.end());
            auto& outer = perBox[b].outer;
            if (b < std::ssize(workingSubsPerBox)) {
                workingSubsPerBox[b].insert(workingSubsPerBox[b].end(), outer.begin(), outer.end());
            }
        }
    }
    result.survivors = std::move(workingSubsPerBox);
    co_return result;
}

}  // namespace rf::DestructionPipeline
