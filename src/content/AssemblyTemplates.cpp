#include "content/AssemblyTemplates.h"

#include <array>

#include "Kerf/runtime/BoxObj.h"
#include "content/FragmentPresets.h"
#include "content/VoxelObjectModels.h"
#include "destruction/DestructibleObject.h"
#include "destruction/PhysicalProps.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "platform/core/Assets.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace rf {
namespace {

constexpr std::string_view indexFile = "models/ModelIndex.json";

/// Pieces of a building stand at most this far apart and still hold on to each other.
constexpr float touchGap = 0.006f;

/// Each material breaks its own way: brick in chunks, stone in slabs, wood in splinters, glass in rings.
FragmentType PatternOf(VoxelMaterialType material) {
    switch (material) {
        case VoxelMaterialType::Wood: return FragmentType::Splinter;
        case VoxelMaterialType::Stone:
        case VoxelMaterialType::Default: return FragmentType::Slab;
        case VoxelMaterialType::Glass: return FragmentType::Radial;
        default: return FragmentType::Standard;
    }
}

/// The Yard's pattern walls break as their names say.
FragmentType PatternOf(std::string_view assembly, VoxelMaterialType material) {
    constexpr std::array<std::pair<std::string_view, FragmentType>, 4> named{{{"standard", FragmentType::Standard},
                                                                              {"slab", FragmentType::Slab},
                                                                              {"splinter", FragmentType::Splinter},
                                                                              {"radial", FragmentType::Radial}}};
    for (const auto& [suffix, type] : named) {
        if (assembly == "yard_wall_" + std::string(suffix)) return type;
    }
    return PatternOf(material);
}

/// The piece's authored destruction settings: its density as mass factor and its material's pattern.
void AuthorPiece(BoxObj& box, std::string_view assembly, std::string_view model) {
    const VoxelMaterialType material = MainMaterialOf(model);
    box.massFac = VoxelPhysicsLookup::GetDensity(material);
    box.canAdvancedFrag = true;
    box.fragSettings = FragmentPreset(PatternOf(assembly, material));
}

struct Placed {
    BoxObj* box;
    Vec3 min, max;
};

bool Touching(const Placed& a, const Placed& b) {
    const Vec3 overlap = glm::min(a.max, b.max) - glm::max(a.min, b.min);
    if (MinComponent(overlap) < -touchGap) return false;
    // Sharing a face, not only an edge or a corner: two axes overlap properly.
    int proper = 0;
    for (int axis = 0; axis < 3; ++axis) proper += overlap[axis] > touchGap ? 1 : 0;
    return proper >= 2;
}

void BuildAssembly(SceneObject& root, const std::string& name, const std::vector<AssemblyPiece>& pieces) {
    root.Add<DestructibleObject>();
    std::vector<Placed> placed;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const AssemblyPiece& piece = pieces[i];
        const std::string leaf = piece.model.substr(piece.model.rfind('/') + 1);
        SceneObject& object = root.AddChild(leaf + " " + std::to_string(i), piece.centre);
        BoxObj& box = AddBakedVoxelObject(object, piece.model);
        AuthorPiece(box, name, piece.model);
        box.connectionState = piece.role == "footing" ? KerfManager::ConnectionStateEnum::Anchored
                                                      : KerfManager::ConnectionStateEnum::Connected;
        box.canWlAttach = true;
        const Vec3 half = Vec3(box.sizeX, box.sizeY, box.sizeZ) * 0.5f;
        placed.push_back({&box, piece.centre - half, piece.centre + half});
    }
    for (const Placed& piece : placed) {
        piece.box->wlAttachedBox.emplace_back(piece.box);
        for (const Placed& other : placed) {
            if (other.box != piece.box && Touching(piece, other)) piece.box->wlAttachedBox.emplace_back(other.box);
        }
    }
}

/// A loose prop is one top-level body over one voxel object that moves with it.
void BuildProp(SceneObject& root, const std::string& model) {
    Rigidbody& body = root.Add<Rigidbody>();
    root.Add<PhysicalBehaviour>();
    SceneObject& piece = root.AddChild("Voxels");
    BoxObj& box = AddBakedVoxelObject(piece, model);
    AuthorPiece(box, "", model);
    box.connectionState = KerfManager::ConnectionStateEnum::Connected;
    box.isDynamic = true;
    body.SetMass(box.massFac * box.sizeX * box.sizeY * box.sizeZ);
    // Hard enough that a drop from the hand leaves it whole, soft enough that a throw into a wall cuts.
    root.AddWith<DestructibleObject>(
        [&](DestructibleObject& destructible) { destructible._toughness = std::max(25.0f, body.Mass() * 4.0f); });
}

/// The damper's own torques suit a prop of 100 kg; a heavier one gets them in proportion to its mass.
void AddSpinBrake(SceneObject& root) {
    const float scale = std::max(1.0f, root.Get<Rigidbody>()->Mass() / 100.0f);
    root.AddWith<AngularDamper>([scale](AngularDamper& damper) {
        damper.angularDamping *= scale;
        damper.yawDamping *= scale;
        damper.maxTorque *= scale;
    });
}

}  // namespace

std::vector<AssemblyPiece> ReadAssembly(std::string_view name) {
    std::vector<AssemblyPiece> pieces;
    JsonValue::Parse(Assets::ReadText(indexFile), std::string(indexFile), [&](const JsonValue& json) {
        const auto assemblies = json.AsMembers().at("assemblies").AsMembers();
        const auto found = assemblies.find(name);
        if (found == assemblies.end()) return;
        for (const JsonValue& entry : found->second.AsArray()) {
            const auto fields = entry.AsMembers();
            AssemblyPiece& piece = pieces.emplace_back();
            piece.model = fields.at("model").AsString();
            ReadJson(fields.at("centre"), piece.centre);
            piece.role = fields.at("role").AsString();
        }
    });
    return pieces;
}

std::vector<std::string> StandingAssemblies() {
    std::vector<std::string> names;
    JsonValue::Parse(Assets::ReadText(indexFile), std::string(indexFile), [&](const JsonValue& json) {
        for (const auto& [name, pieces] : json.AsMembers().at("assemblies").AsMembers()) {
            const auto standing = std::ranges::any_of(pieces.AsArray(), [](const JsonValue& piece) {
                return piece.AsMembers().at("role").AsString() == "footing";
            });
            if (standing) names.push_back(name);
        }
    });
    return names;
}

void RegisterAssemblyTemplates() {
    for (const std::string& name : StandingAssemblies()) {
        Template::Register(
            name, [name, pieces = ReadAssembly(name)](SceneObject& root) { BuildAssembly(root, name, pieces); });
    }
}

void RegisterPropTemplates() {
    for (const char* const prop : {"crate", "barrier", "pillar", "showcase", "stone_block", "target"}) {
        Template::Register(prop, [model = "props/" + std::string(prop)](SceneObject& root) { BuildProp(root, model); });
    }
    // The barrel stands on its rim and would spin on like a top after a glancing shot; soft rubber lets shrapnel
    // through cheaply.
    Template::Register("barrel", [](SceneObject& root) {
        BuildProp(root, "props/barrel");
        AddSpinBrake(root);
    });
    Template::Register("tyres", [](SceneObject& root) {
        BuildProp(root, "props/tyres");
        root.AddWith<ShrapnelMaterial>([](ShrapnelMaterial& shrapnel) { shrapnel.penetrationCost = 0.5f; });
    });
}

}  // namespace rf
