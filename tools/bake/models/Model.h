#pragma once

#include <string>
#include <vector>

#include "bake/models/Canvas.h"

namespace rf::models {

/// One baked model: "models/<name>.vox", with the size of its voxels and the materials that it may use.
struct Model {
    std::string name;
    float voxelSize = 0.1f;
    std::vector<Material> materials;
    Canvas canvas{Int3(1)};
};

/// Where one model sits in an assembly: its box's centre in metres, from the assembly's origin on the ground.
struct Piece {
    std::string model;
    Vec3 centre{0.0f};
    /// What the piece is for: "footing" (anchored), "wall", "floor", "roof", "deck", or a part's name.
    std::string role;
    /// For the parts of a figure or the car: the part that it hangs from, and the point where it is joined.
    std::string parent;
    std::optional<Vec3> pivot;
    /// For the pieces of a building: the storey that they belong to, from 0 at the ground; -1 for the others.
    int storey = -1;
};

/// Models meant to be placed together: a building, the car, a figure.
struct Assembly {
    std::string name;
    std::vector<Piece> pieces;
};

/// Everything that the model bake writes.
struct Catalogue {
    std::vector<Model> models;
    std::vector<Assembly> assemblies;

    /// The model called `name`; throws when there is none.
    const Model& Find(const std::string& name) const;

    /// Adds `model` unless one of that name is there already, since buildings share their pieces.
    const Model& Add(Model model);
};

/// The model bake's groups, each adding its models and assemblies.
void AddHandTools(Catalogue& catalogue);
void AddMeleeAndThrown(Catalogue& catalogue);
void AddProps(Catalogue& catalogue);
void AddBuildings(Catalogue& catalogue);
void AddHarbour(Catalogue& catalogue);
void AddYard(Catalogue& catalogue);
void AddCar(Catalogue& catalogue);
void AddFigures(Catalogue& catalogue);

}  // namespace rf::models
