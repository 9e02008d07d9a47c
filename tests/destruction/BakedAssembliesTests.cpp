/*
 * Reads the baked model index and checks that the assemblies fit together as geometry, without
 * building any scene. Assembly turns the entries of one assembly into boxes in metres by joining
 * each placement with the size of its model, and the tests then compare those boxes. Buildings are
 * tested for overlap and support, harbour houses for number and storeys, and figures for their set
 * of parts and the joints between them. The index is parsed once and shared by every helper.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/math/Vector.h"

// The assemblies of baked models: buildings, the pier, the car and the figures.
namespace rf {
namespace {

using Json = nlohmann::json;

/// A piece's box in metres, as the assembly places it.
struct Placed {
    std::string model, role, parent;
    Vec3 min, max;
    std::optional<Vec3> pivot;
    float voxelSize = 0;
};

/// How far a piece may stand from what carries it.
constexpr float gap = 0.005f;

Vec3 ToVec3(const Json& json) {
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}

// The static local is parsed on the first call and lives to the end of the program, so references
// into it stay valid. As it is const, looking up a key with square brackets requires that the key
// exists.
const Json& Index() {
    static const Json index = Json::parse(Assets::ReadText("models/ModelIndex.json"));
    return index;
}

std::vector<Placed> Assembly(const std::string& name) {
    std::vector<Placed> pieces;
    for (const Json& piece : Index()["assemblies"][name]) {
        const Json& model = Index()["models"][piece["model"].get<std::string>()];
        const float voxel = model["voxelSize"].get<float>();
        // Sizes are counted in voxels, so half of size times voxel size is half the extent in
        // metres. A side of 10 voxels of 0.1 m gives 0.5, and with its centre at 0.5 it runs from
        // 0 to 1.
        const Vec3 half = Vec3(model["size"][0].get<int>(), model["size"][1].get<int>(), model["size"][2].get<int>()) *
                          (voxel * 0.5f);
        const Vec3 centre = ToVec3(piece["centre"]);
        Placed& placed = pieces.emplace_back(Placed{piece["model"], piece["role"], piece.value("parent", ""),
                                                    centre - half, centre + half, std::nullopt, voxel});
        if (piece.contains("pivot")) placed.pivot = ToVec3(piece["pivot"]);
    }
    return pieces;
}

/// The depth by which two boxes overlap along their shallowest axis; below zero when they are apart.
float Overlap(const Placed& a, const Placed& b) {
    // If a ends at x = 1, b begins at 0.9 and they share a full metre on y and z, the result is
    // 0.1. Boxes that merely touch give 0, which passes the tests' limit of 1e-4.
    return MinComponent(glm::min(a.max, b.max) - glm::max(a.min, b.min));
}

std::vector<std::string> Buildings() {
    std::vector<std::string> names;
    for (const auto& [name, pieces] : Index()["assemblies"].items()) {
        // A footing is what marks an assembly as a building, so figures and other assemblies
        // without one are left out by their content rather than by name.
        if (std::ranges::any_of(pieces, [](const Json& piece) { return piece["role"] == "footing"; }))
            names.push_back(name);
    }
    return names;
}

TEST(BakedAssemblies, BuildingPiecesNeitherOverlapNorHangButStandOnAFootingOrEachOther) {
    const std::vector<std::string> buildings = Buildings();
    ASSERT_GE(buildings.size(), 9u);
    for (const std::string& name : buildings) {
        SCOPED_TRACE(name);
        const std::vector<Placed> pieces = Assembly(name);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Placed& piece = pieces[i];
            SCOPED_TRACE(piece.model);
            // Starting at i + 1 visits each pair once and avoids comparing a piece with itself.
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_LT(Overlap(piece, pieces[j]), 1e-4f) << pieces[j].model;
            }
            if (piece.role == "footing") {
                EXPECT_NEAR(piece.min.y, 0.0f, gap);
                continue;
            }
            // A carrier has its top within 5 mm of this piece's underside and shares ground area
            // with it. Looking one level down is enough, because a carrier that is not a footing
            // must pass the same test itself.
            const bool carried = std::ranges::any_of(pieces, [&](const Placed& below) {
                const bool touching = std::abs(below.max.y - piece.min.y) <= gap;
                const Vec3 shared = glm::min(below.max, piece.max) - glm::max(below.min, piece.min);
                // Strictly above zero on both x and z, so meeting at an edge or a corner does not
                // count as support.
                return &below != &piece && touching && shared.x > 0.0f && shared.z > 0.0f;
            });
            EXPECT_TRUE(carried);
        }
    }
}

TEST(BakedAssemblies, HarbourHousesAreSixOrMoreWithStoreysOfTheirOwn) {
    int houses = 0;
    for (const auto& [name, pieces] : Index()["assemblies"].items()) {
        if (!name.starts_with("harbour_house_")) continue;
        ++houses;
        // A set counts different storeys, so many pieces on one storey still count as one. Pieces
        // with no storey are passed over.
        std::set<int> storeys;
        for (const Json& piece : pieces) {
            if (piece.contains("storey")) storeys.insert(piece["storey"].get<int>());
        }
        EXPECT_GE(storeys.size(), 2u) << name;
    }
    EXPECT_GE(houses, 6);
}

TEST(BakedAssemblies, FiguresHaveTheirControllersPartsEachJoinedWhereItMeetsItsParent) {
    const std::map<std::string, std::set<std::string>> tables{
        {"npc",
         {"Root", "Body", "Head", "UpperRightArm", "LowerRightArm", "UpperLeftArm", "LowerLeftArm", "UpperRightLeg",
          "LowerRightLeg", "UpperLeftLeg", "LowerLeftLeg"}},
        // The active ragdoll's table, and the forearms that its hands are.
        {"ragdoll",
         {"Root", "Body", "Head", "UpperRightArm", "LowerRightArm", "UpperLeftArm", "LowerLeftArm", "UpperRightLeg",
          "LowerRightLeg", "UpperLeftLeg", "LowerLeftLeg", "RightFoot", "LeftFoot"}},
    };
    for (const auto& [figure, names] : tables) {
        SCOPED_TRACE(figure);
        const std::vector<Placed> parts = Assembly(figure);
        std::set<std::string> found;
        for (const Placed& part : parts) found.insert(part.role);
        // Comparing whole sets catches a missing part and an unexpected one alike.
        EXPECT_EQ(found, names);
        for (const Placed& part : parts) {
            SCOPED_TRACE(part.role);
            for (const Placed& other : parts) {
                if (&other != &part) {
                    EXPECT_LT(Overlap(part, other), 1e-4f) << other.role;
                }
            }
            // A part without a parent has no joint to check.
            if (part.parent.empty()) continue;
            const auto parent = std::ranges::find(parts, part.parent, &Placed::role);
            ASSERT_NE(parent, parts.end());
            ASSERT_TRUE(part.pivot);
            // The pivot may lie up to half a voxel outside the part's own box, as a joint need not
            // fall on the voxel grid.
            const float slack = part.voxelSize * 0.5f;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(*part.pivot, part.min - slack)) &&
                        glm::all(glm::lessThanEqual(*part.pivot, part.max + slack)));
            // The shoulders sit a little outside the torso; nothing else may be further from its parent.
            const Vec3 outside = glm::max(parent->min - *part.pivot, *part.pivot - parent->max);
            EXPECT_LE(MaxComponent(outside), 2.0f * part.voxelSize);
        }
    }
}

}  // namespace
}  // namespace rf
