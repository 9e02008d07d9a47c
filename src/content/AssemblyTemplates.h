#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace rf {

/// One piece of a baked assembly: its model, the centre of its box from the assembly's origin on the ground, and
/// its role ("footing", "wall", "floor", "roof", "deck", "prop").
struct AssemblyPiece {
    std::string model;
    Vec3 centre{0.0f};
    std::string role;
};

/// The pieces of "models/ModelIndex.json"'s assembly `name`; empty when it has none.
std::vector<AssemblyPiece> ReadAssembly(std::string_view name);

/// The assemblies that stand on a footing: the buildings, the Yard's walls and the pier.
std::vector<std::string> StandingAssemblies();

/// Registers a template for each standing assembly, under its name. Its root carries the DestructibleObject; below
/// it each piece is a voxel object of modest size. Footings are anchored, and every piece, footings too, holds on
/// to itself and the pieces that it touches, so what a cut frees falls and the rest stands.
void RegisterAssemblyTemplates();

/// Registers the loose props: a body with its physical behaviour and DestructibleObject over one dynamic voxel
/// object, for each of "crate", "barrel", "barrier", "pillar", "showcase", "stone_block", "target" and "tyres".
void RegisterPropTemplates();

}  // namespace rf
