#pragma once

#include "content/Figures.h"
#include "content/GameLayers.h"
#include "gameplay/characters/PhysicalSegment.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Template.h"
#include "support/TestWorld.h"

namespace rf {

/// A world of one physics step a frame, with the game's layers and figures, and a floor whose top is y = 0.
class FigureWorld : public TestWorld {
public:
    FigureWorld() {
        frameTime = Seconds(0.02);
        RegisterLayers();
        RegisterFigures();
        SceneObject& floor = SceneObject::Create("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>().SetSize({60, 1, 60});
    }

    /// An instance of "npc" or "ragdoll" standing with its feet at `feet`.
    SceneObject& AddFigure(std::string_view name, const Vec3& feet = {}, const Quat& rotation = {}) {
        return Template::Find(name)->Instantiate({nullptr, feet + Vec3(0, figures::rootHeight, 0), rotation});
    }

    static SceneObject& Part(SceneObject& figure, std::string_view name) {
        return name == "Root" ? figure : *figure.FindChild(name);
    }
    static Rigidbody& BodyOf(SceneObject& figure, std::string_view name) {
        return *Part(figure, name).Get<Rigidbody>();
    }
};

}  // namespace rf
