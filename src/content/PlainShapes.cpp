/*
 * Gives simple scenes their basic parts: coloured boxes, a flat ground, a camera and a sun. The
 * box helper adds a look to an object that the caller already has, while the others create their
 * own objects. AddCameraAndSun also calls AddMorningSun, so a scene calls one or the other.
 */
#include "content/PlainShapes.h"

#include "platform/audio/AudioListener.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void AddBoxRenderer(SceneObject& object, const Vec3& size, const Color& colour) {
    // The built-in cube stretched to the box, so that the object's own scale stays its colliders' business.
    const Mesh& cube = *CubeMesh();
    // A copy, because the built-in cube is shared and must keep its own size.
    std::vector<StandardVertex> vertices(cube.Vertices<StandardVertex>().begin(),
                                         cube.Vertices<StandardVertex>().end());
    // Normals need no change: stretching a box along its own axes leaves its faces pointing the
    // same way.
    for (StandardVertex& vertex : vertices) vertex.position *= size;
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::vector<uint32_t>(cube.Indices().begin(), cube.Indices().end()));
    MaterialPtr material = Material::Create("Rubblefield/Lit");
    material->SetColor("_Color", colour);
    material->SetFloat("_Smoothness", 0.15f);
    object.Add<MeshFilter>().mesh = std::move(mesh);
    object.Add<MeshRenderer>().SetMaterial(std::move(material));
}

void AddFlatGround(float half, const MaterialPtr& material) {
    // The box is one metre thick and centred at -0.5, so its top is at 0. The quad is a separate
    // object at the origin, or it would sink by half a metre with the collider.
    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetPosition({0.0f, -0.5f, 0.0f});
    ground.Add<BoxCollider>().SetSize({2 * half, 1.0f, 2 * half});
    std::vector<StandardVertex> vertices;
    for (const Vec3& corner : {Vec3(-half, 0, -half), Vec3(-half, 0, half), Vec3(half, 0, -half), Vec3(half, 0, half)})
        vertices.push_back({corner, axis::up, Vec2(corner.x, corner.z), Color32{255, 255, 255, 255}});
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), {0, 1, 2, 2, 1, 3});
    SceneObject& look = SceneObject::Create("Ground look");
    look.Add<MeshFilter>().mesh = mesh;
    look.Add<MeshRenderer>().SetMaterial(material);
}

Camera& AddCameraAndSun() {
    SceneObject& main = SceneObject::Create("Main Camera");
    main.tag = "MainCamera";
    Camera& camera = main.Add<Camera>();
    main.Add<AudioListener>();
    camera.farClip = 300.0f;
    AddMorningSun();
    return camera;
}

void AddMorningSun() {
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(50.0f, -35.0f, 0.0f));
    Light& light = sun.Add<Light>();
    light.color = Color::Hex(0xfff1dc);
    light.intensity = 2.2f;
    // The light has to be named as the scene's sun as well as added.
    Lighting::Scene().sun = light;
}

}  // namespace rf
