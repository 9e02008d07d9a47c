#include "bake/models/Building.h"

namespace rf::models {
namespace {

/// Two slopes at 45 degrees meeting at a ridge along x, overhanging the walls by a cell, over gables and low knee
/// walls of the building's face, so that the roof rests on the slab all round.
Canvas Pitched(const BuildingSpec& plan) {
    const int w = plan.width + 2, d = plan.depth + 2, t = plan.thickness;
    const int top = (d - 1) / 2;
    Canvas c({w, top + 2, d});
    c.Fill({0, 0, 0}, c.Size(), [&](Int3 p) -> std::optional<uint8_t> {
        const int eave = std::min(p.z, d - 1 - p.z);
        if (p.y >= eave && p.y < eave + 2) {
            if (eave >= top - 1 && p.y >= top) return plan.ridgeInk;
            return PickShade({plan.roofShades[0], plan.roofShades[1], plan.roofShades[0], plan.roofShades[2]}, p.x / 2,
                             eave);
        }
        const bool overWalls = p.x >= 1 && p.x < w - 1 && p.z >= 1 && p.z < d - 1;
        const bool gable = p.x < 1 + t || p.x >= w - 1 - t;
        const bool knee = p.z < 1 + t || p.z >= d - 1 - t;
        if (p.y < eave && overWalls && (gable || knee)) return plan.face(p.z, p.y, d);
        return std::nullopt;
    });
    return c;
}

/// A parapet round a flat roof, with a coping; battlements leave gaps in its upper half.
Canvas Parapet(const BuildingSpec& plan, bool battlements) {
    const int w = plan.width, d = plan.depth, t = plan.thickness;
    const int height = battlements ? 6 : 4;
    Canvas c({w, height, d});
    c.Fill({0, 0, 0}, c.Size(), [&](Int3 p) -> std::optional<uint8_t> {
        const bool ring = p.x < t || p.x >= w - t || p.z < t || p.z >= d - t;
        if (!ring) return std::nullopt;
        if (battlements && p.y >= 3 && (p.x / 3 + p.z / 3) % 2 == 1) return std::nullopt;
        if (p.y == height - 1 || (battlements && p.y == 2)) return plan.sill;
        return plan.face(p.x + p.z, p.y, w);
    });
    return c;
}

}  // namespace

Canvas RoofOf(const BuildingSpec& plan) {
    switch (plan.roof) {
        case BuildingSpec::Roof::Pitched: return Pitched(plan);
        case BuildingSpec::Roof::Flat: return Parapet(plan, false);
        case BuildingSpec::Roof::Battlements: return Parapet(plan, true);
    }
    return Pitched(plan);
}

}  // namespace rf::models
