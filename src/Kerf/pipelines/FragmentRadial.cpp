/*
 * Cuts cracks into the objects of one group: zigzag spokes and wavy rings around the hit point. A
 * first job builds each object's cracks as flat geometry in a plane, and a second one projects
 * every voxel centre onto that plane and clears the voxels close to a spoke or ring. The second
 * job needs the finished geometry, so the first is awaited before it starts. New voxel values
 * collect in a side buffer that is copied over the grid at the very end, so an exit on the way
 * leaves the group's voxels as they were, though oobFlags and hit marks may already be written.
 */
#include <cmath>

#include "Kerf/pipelines/FragPatterns.h"
#include "Kerf/pipelines/Limits.h"
#include "Kerf/pipelines/PlaneBasedOnCallerBuilder.h"
#include "platform/core/Log.h"

namespace rf::DestructionPipeline {
namespace {

Vec3 Normalise(const Vec3& v) {
    // A zero vector would divide by zero here, so callers must pass a direction with some length.
    return v / std::sqrt(LengthSquared(v));
}

/// The crack plane's normal and forward direction from the settings' plane mode.
void PlaneAxes(const FragSettings& f, RadialPlaneMode mode, const BoxTrans& t, Vec3& normal, Vec3& forward) {
    const Vec3 r = t.VRight(), u = t.VUp(), w = t.VFwd();
    switch (mode) {
        case RadialPlaneMode::X: normal = r, forward = u; return;
        case RadialPlaneMode::Y: normal = u, forward = w; return;
        case RadialPlaneMode::Z: normal = w, forward = r; return;
        case RadialPlaneMode::Auto:
            // The normal follows the shortest side and forward the longer of the other two, so the
            // cracks spread over the object's broad face. Sides of 1, 4 and 2 give normal r and
            // forward u; ties favour the earlier axis.
            if (t.sizeX <= t.sizeY && t.sizeX <= t.sizeZ) {
                normal = r, forward = t.sizeY >= t.sizeZ ? u : w;
            } else if (t.sizeY <= t.sizeX && t.sizeY <= t.sizeZ) {
                normal = u, forward = t.sizeX >= t.sizeZ ? r : w;
            } else {
                normal = w, forward = t.sizeX >= t.sizeY ? r : u;
            }
            return;
        // Custom lands here, as does a value outside the enum.
        default: normal = f.radialPlaneNormal, forward = f.radialPlaneForward; return;
    }
}

// Walks outwards from the hit point in segments that turn left and right by turns, until the path
// is `length` long, leaves the circle of radius eff or has `stride` segments. All spokes of an
// object draw from the same generator, so their order is part of the result.
std::vector<Vec2> Spoke(int i, const FragSettings& f, float length, float eff, int stride, XorShift32& random) {
    const float a = random.NextFloat();
    std::vector<Vec2> points{Vec2(0)};
    // A single point forms no segment, so OnSpoke finds nothing on such a spoke.
    if (!(stride + 1 > 1 && length > 0)) return points;
    // Spokes are spread evenly and then shifted by a small random angle: with 6 spokes, number 2
    // starts at about 2.094 radians, and a = 0.5 adds no shift.
    float angle = (static_cast<float>(i) * 6.2831855f) / static_cast<float>(f.radialSpokes) + (a * 0.4f + (-0.2f));
    float covered = 0, sign = 1;
    for (int q = 0;;) {
        // One draw serves twice: the low 16 bits choose the length, the high 16 bits the turn.
        // Dividing by 65535 makes both ends of each range reachable.
        const uint32_t r = random.NextUInt();
        const float base = f.minSegmentLength + (f.maxSegmentLength - f.minSegmentLength) *
                                                    (static_cast<float>(r & 0xFFFFu) * (1.0f / 65535));
        // Each segment may be 5% longer than the one before: the third is scaled by 1.05² =
        // 1.1025.
        float len = base * static_cast<float>(std::pow(static_cast<double>(1.05f), q));
        // The last segment is cut so that the path ends at `length`. This is measured along the
        // zigzag, so the tip may lie closer to the centre.
        if (covered + len > length) len = length - covered;
        angle = angle + sign * ((f.maxZigZagAngleDeg * (static_cast<float>(r >> 16) * (1.0f / 65535))) * (pi / 180));
        Vec2 next = points.back() + len * Vec2(static_cast<float>(std::cos(static_cast<double>(angle))),
                                               static_cast<float>(std::sin(static_cast<double>(angle))));
        if (LengthSquared(next) > eff * eff) {
            // A point past eff is pulled back onto the circle along its own direction, and the
            // spoke ends there.
            if (Length(next) > 0.000001f) next = next / Length(next) * eff;
            points.push_back(next);
            return points;
        }
        covered += len;
        sign = -sign;
        points.push_back(next);
        if (!(covered < length && ++q < stride)) return points;
    }
}

}  // namespace

RadialBox BuildRadialData(const FragSettings& f, const FragTarget& target, const BoxTrans& t, const CallerData& c) {
    RadialBox box;
    const float l0 = c.boxMode ? std::max(c.boxBoundsX, std::max(c.boxBoundsY, c.boxBoundsZ)) : c.radius;
    const float crack = l0 * f.crackLengthMultiplier;
    const float m = f.minSegmentLength > 0.000001f ? f.minSegmentLength : 0.000001f;
    // The most segments a spoke can need, plus one slot for its first point: a crack of 10 with
    // segments of at least 0.5 gives 21. Doubles keep huge settings comparable until the limits
    // are checked.
    const double slotsPerSpoke = std::trunc(static_cast<double>(crack / m)) + 1;
    const double rings = std::max(1.0, std::trunc(static_cast<double>((crack * f.ringCoverage) * f.ringDensity)));
    // A third more rings than the base count may be tried: 4 becomes 4 + 1 = 5.
    const double ringSlots = rings + std::trunc(rings * 0.33);
    // This must come before the casts to int below, which are undefined for values that are not
    // finite or do not fit.
    if (!std::isfinite(slotsPerSpoke) || !std::isfinite(ringSlots) || crack < 0 || f.radialSpokes < 0 ||
        slotsPerSpoke * f.radialSpokes > maxRadialSegmentSlots || ringSlots > maxRadialRingSlots) {
        Log::Error("[Kerf] Radial settings '{}' would crack with {} segments and {} rings; the object is not cracked.",
                   f.assetName, slotsPerSpoke * f.radialSpokes, ringSlots);
        // RadialCell keeps all voxels of a refused object and sets their flag to 1.
        box.refused = true;
        return box;
    }
    const int stride = static_cast<int>(slotsPerSpoke) - 1;
    const int ringCount = static_cast<int>(rings);
    // With a crack of 10, coverage 0.8, falloff 0.3 and 4 rings, this is 0.91 * 2 = 1.82.
    const float spacing = (f.ringFalloff * (-0.3f) + 1) * ((crack * f.ringCoverage) / static_cast<float>(ringCount));
    const float ringThickness = t.voxelSize * static_cast<float>(f.ringThickness);

    Vec3 normal, forward;
    if (target.planeBasedOnCaller) {
        PlaneBasedOnCallerBuilder::CalcPlane(c, t, normal, forward);
    } else {
        PlaneAxes(f, f.planeMode, t, normal, forward);
    }
    const Vec3 n = Normalise(normal);
    Vec3 fw = Normalise(forward);
    // Nearly parallel directions have a cross product close to zero, which cannot give planeRight.
    // Forward is then rebuilt from the x axis, or from the y axis when the normal itself lies
    // along x.
    if (std::fabs(Dot(fw, n)) > 0.9999f) {
        fw = Cross(n, Vec3(1, 0, 0));
        if (LengthSquared(fw) < 0.000001f) fw = Cross(n, Vec3(0, 1, 0));
        fw = Normalise(fw);
    }
    box.planeRight = Normalise(Cross(n, fw));
    box.planeForward = fw;

    // The generator belongs to this object and is seeded from its id, so the cracks do not depend
    // on which worker builds them or when.
    XorShift32 random(static_cast<uint32_t>(t.id) ^ c.seed);
    // Leaves room for the noise and thickness of the outermost ring, so that it stays within the
    // radius.
    const float reach = c.radius - (f.ringNoiseAmplitude + ringThickness);
    const float eff = reach > 0 ? reach : 0;
    const float length = std::min(crack, eff);
    for (int i = 0; i < f.radialSpokes; ++i) box.spokes.push_back(Spoke(i, f, length, eff, stride, random));
    for (int q = 0; q < static_cast<int>(ringSlots); ++q) {
        // Ring radii grow geometrically: a spacing of 1.82 and growth of 1.2 give 1.82, 2.18, 2.62
        // and so on, up to the first one past eff.
        const auto radius = spacing * static_cast<float>(std::pow(static_cast<double>(f.ringGrowthExp), q));
        if (radius > eff) break;
        box.rings.push_back(radius);
    }
    const float crackThickness = t.voxelSize * static_cast<float>(f.crackThickness);
    box.crackThicknessSq = crackThickness * crackThickness;
    box.hitRadiusSq = crack * crack;
    box.ringNoiseAmplitude = f.ringNoiseAmplitude;
    box.ringNoiseFrequency = f.ringNoiseFrequency;
    box.ringThickness = ringThickness;
    box.ringGenMode = f.radialRingGenType;
    return box;
}

namespace {

bool OnSpoke(const RadialBox& box, const Vec2& p) {
    for (const auto& points : box.spokes) {
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const Vec2 a = points[k], e = points[k + 1] - points[k];
            const float l2 = e.x * e.x + e.y * e.y;
            float t = 0;
            // t is the nearest point's place on the segment, clamped to its ends: for (0, 0) to
            // (4, 0) and p = (5, 1) it is 1, and the squared distance is 2. A segment of almost no
            // length keeps t = 0 and is treated as its start point.
            if (l2 > 1e-10f) t = Clamp(((p.x - a.x) * e.x + (p.y - a.y) * e.y) * (1 / l2), 0.0f, 1.0f);
            const Vec2 d = p - (a + t * e);
            if (d.x * d.x + d.y * d.y <= box.crackThicknessSq) return true;
        }
    }
    return false;
}

bool OnRing(const RadialBox& box, const Vec2& p) {
    const float r2 = p.x * p.x + p.y * p.y;
    const float rho = r2 > 1e-12f ? std::sqrt(r2) : 0;
    const auto theta = static_cast<float>(std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)));
    const float phi = box.ringNoiseFrequency * theta;
    const float turns = phi / 6.2831855f;
    // Maps each turn to a ramp from -1 to 1: 0.75 turns give 0.5 and 1.25 give -0.5. The floor
    // keeps this right for negative angles as well.
    const float saw = (turns - std::floor(turns)) * 2 - 1;
    for (size_t q = 0; q < box.rings.size(); ++q) {
        float noise = saw;
        // The offset by q shifts the phase from ring to ring, so sine and square waves do not line
        // up; the sawtooth is the same for all rings.
        const auto sine = static_cast<float>(std::sin(static_cast<double>(phi + static_cast<float>(q) * 1.2345f)));
        if (box.ringGenMode == RadialRingGenType::Perfect) noise = sine;
        if (box.ringGenMode == RadialRingGenType::Square) noise = sine > 0 ? 1.0f : (sine < 0 ? -1.0f : 0.0f);
        // The thickness applies on both sides of the wavy radius, so the band is twice as wide.
        if (std::fabs(rho - (box.rings[q] + box.ringNoiseAmplitude * noise)) <= box.ringThickness) return true;
    }
    return false;
}

}  // namespace

namespace {

/// Decides one cell of a Radial group into `fresh`, from the group's unchanged grid.
void RadialCell(const FragGroup& g, const std::vector<RadialBox>& boxes, const std::vector<int32_t>& owner,
                std::vector<uint8_t>& fresh, int i) {
    const int32_t cell = g.gridStart + i;
    g.oobFlags[cell] = 0;
    // The cell starts out cleared, so each path that keeps the voxel has to write it back.
    fresh[i] = emptyVoxel;
    const uint8_t voxel = g.grid.valid[cell];
    if (voxel == emptyVoxel) return;
    // Owners and `boxes` count from the group's first object, while the grid's arrays and boxData
    // use the index over all objects.
    const int o = owner[i], b = g.first + o;
    const RadialBox& box = boxes[o];
    const Int3 size = g.grid.globalSizePerBox[b];
    const int32_t j = cell - g.grid.gridOffsetPerBox[b];
    const int x = j / (size.y * size.z), rest = j - x * size.y * size.z, y = rest / size.z, z = rest - y * size.z;
    const BoxTrans& t = g.boxData[b];
    const Vec3 c = Vec3(g.hitMin[b] + Int3(x, y, z)) + 0.5f;
    const Vec3 p = t.LatticeToWorld(c);
    // The volume tested is a sphere of the object's crack length around the hit point, not the
    // request's own volume.
    HitVolume sphere;
    sphere.hit = g.request.pos;
    sphere.radius = std::sqrt(box.hitRadiusSq);
    if (box.refused || sphere.IsVoxelCenterFarOutside(p, t.voxelSize) ||
        (!sphere.IsVoxelCenterFullyInside(p, t.voxelSize) && !sphere.AreAllVoxelCornersInside(c, t))) {
        fresh[i] = voxel;
        g.oobFlags[cell] = 1;
        return;
    }
    g.FlagHit(b);
    const Vec3 d = p - g.request.pos;
    const Vec3 f = box.planeForward, r = box.planeRight;
    // The distance along the normal is dropped, so a crack cuts through the object's whole depth
    // as a wall.
    const Vec2 uv((f.x * d.x + f.y * d.y) + f.z * d.z, (r.x * d.x + r.y * d.y) + r.z * d.z);
    if (OnSpoke(box, uv) || OnRing(box, uv)) return;
    fresh[i] = voxel;
}

}  // namespace

Task<bool> FragmentRadial(const FragGroup& group, const StageContext& context) {
    std::vector<RadialBox> boxes(group.count);
    const FragSettings fallback;
    JobHandle build = Jobs::ParallelFor(group.count, 1, [&](int j) {
        const FragTarget& target = group.targets[group.first + j];
        const FragSettings& settings = target.settings ? *target.settings : fallback;
        boxes[j] = BuildRadialData(settings, target, group.boxData[group.first + j], group.request);
    });
    co_await KerfManager::WaitJobComplete(build, context.sync, context.maxFrames);
    if (context.Exiting()) co_return false;

    const std::span<const int32_t> offsets(group.grid.gridOffsetPerBox.data() + group.first, group.count);
    const std::vector<int32_t> owner = BuildOwnerArray(offsets, group.gridStart, 0, group.cellCount);
    // Each worker writes its own cells here and reads the grid, which stays unchanged until the
    // copy below.
    std::vector<uint8_t> fresh(group.cellCount);
    JobHandle job = Jobs::ParallelFor(group.cellCount, 64, [&](int i) { RadialCell(group, boxes, owner, fresh, i); });
    co_await KerfManager::WaitJobComplete(job, context.sync, context.maxFrames);
    if (context.Exiting()) co_return false;
    std::ranges::copy(fresh, group.grid.valid.begin() + group.gridStart);
    co_return true;
}

}  // namespace rf::DestructionPipeline
