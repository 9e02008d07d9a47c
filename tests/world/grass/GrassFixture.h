#pragma once

#include "Graphics/GraphicsPresetSO.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Video.h"
#include "support/TestWorld.h"
#include "world/grass/GrassManager.h"
#include "world/grass/GrassZone.h"

namespace rf {

/// A drawing world with a camera above a flat floor, looking along +z and a little down, and a grass manager that
/// has not started yet, so that a test may set it up first.
struct GrassFixture {
    explicit GrassFixture(bool compute = true) : world(EngineOptions{.display = Display::Offscreen, .size = {96, 64}}) {
        Video::SetRasteriseAlways(true);
        SceneObject& eye = SceneObject::Create("Camera");
        eye.tag = "MainCamera";
        eye.SetPose({0.0f, 1.5f, -2.0f}, Euler(15.0f, 0.0f, 0.0f));
        camera = &eye.Add<Camera>();
        camera->clearFlags = ClearFlags::SolidColor;
        camera->background = colors::black;
        SceneObject& floor = SceneObject::Create("Floor");
        floor.SetPosition({0.0f, -0.5f, 0.0f});
        floor.Add<BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});

        settings = std::make_shared<GrassSettingsSO>();
        settings->grassMaterial = Material::Create("Rubblefield/Grass");
        grass = &SceneObject::Create("Grass").AddWith<GrassManager>([&](GrassManager& manager) {
            manager._settings = settings;
            if (compute) manager._cullShader = ComputeShader::Find("GrassCull");
        });
    }
    ~GrassFixture() { Video::SetRasteriseAlways(false); }

    /// A box zone centred at `centre`.
    GrassZone& AddZone(const Vec3& centre, const Vec3& size) {
        SceneObject& object = SceneObject::Create("Zone");
        object.SetPosition(centre);
        GrassZone& zone = object.Add<GrassZone>();
        zone.size = size;
        return zone;
    }

    /// Steps the first frame, taking the manager's start-up lines from the log.
    void Start() {
        world.Step();
        world.log.Take("[GrassManager]");
    }

    TestWorld world;
    Camera* camera = nullptr;
    std::shared_ptr<GrassSettingsSO> settings;
    GrassManager* grass = nullptr;
};

}  // namespace rf
