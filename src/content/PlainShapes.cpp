#include "content/PlainShapes.h"

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// The four corners of the face that looks along `normal`, wound so that it faces out.
void AddFace(std::vector<StandardVertex>& vertices, std::vector<uint32_t>& indices, const Vec3& half, int axisIndex,
             float side) {
    Vec3 normal(0.0f), u(0.0f), v(0.0f);
    normal[axisIndex] = side;
    u[(axisIndex + 1) % 3] = 1.0f;
    v[(axisIndex + 2) % 3] = 1.0f;
    // The first triangle's turn must point out of the box, or the face is culled from outside.
    if (Dot(Cross(u, v), normal) < 0.0f) std::swap(u, v);
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}) {
        const Vec3 corner = (normal + u * a + v * b) * half;
        vertices.push_back({corner, normal, Vec2(a, b) * 0.5f + 0.5f});
    }
    for (const uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(first + i);
}

}  // namespace

void AddBoxRenderer(SceneObject& object, const Vec3& size, const Color& colour) {
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex) {
        for (const float side : {-1.0f, 1.0f}) AddFace(vertices, indices, size * 0.5f, axisIndex, side);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    MaterialPtr material = Material::Create("Rubblefield/Lit");
    material->SetColor("_Color", colour);
    material->SetFloat("_Smoothness", 0.15f);
    object.Add<MeshFilter>().mesh = std::move(mesh);
    object.Add<MeshRenderer>().SetMaterial(std::move(material));
}

void AddFlatGround(float half, const MaterialPtr& material) {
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

void AddCameraAndSun() {
    SceneObject& main = SceneObject::Create("Main Camera");
    main.tag = "MainCamera";
    main.Add<Camera>().farClip = 300.0f;
    AddMorningSun();
}

void AddMorningSun() {
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(50.0f, -35.0f, 0.0f));
    Light& light = sun.Add<Light>();
    light.color = Color::Hex(0xfff1dc);
    light.intensity = 2.2f;
    Lighting::Scene().sun = light;
}

}  // namespace rf
