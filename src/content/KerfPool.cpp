/*
 * Sets up the voxel destruction engine for a scene and builds the objects it works on.
 * AddKerfEngine creates three scene objects in turn: a pool filled from templates, a spatial grid
 * and the manager, which it returns. AddVoxelObject takes a separate path: it samples a colour
 * function into a lattice of bytes, merges equal cells into sub-boxes and stores these on a
 * BoxObj. VoxelPaletteMaterial supplies a material whose texture turns a palette index into a
 * colour.
 */
#include "content/KerfPool.h"

#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/pipelines/MeshVertex.h"
#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/KerfObjectPool.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfSpatialGrid.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace rf {
namespace {

using Kind = KerfObjectPool::KerfPrefabEnum;
using DestructionPipeline::GreedyOut;
using MeshBuildPipeline::BoxVert;

/// A unit cube whose every vertex has u = 0: its renderer's texture offset picks its voxel's colour.
MeshPtr DebrisCube() {
    // Built on the first call and shared by every debris object after that, so a change to this
    // mesh would show on all of them.
    static const MeshPtr cube = [] {
        std::vector<BoxVert> vertices;
        std::vector<uint32_t> indices;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {-1.0f, 1.0f}) {
                Vec3 n(0.0f), u(0.0f), v(0.0f);
                // The other two axes follow n cyclically, so for axis 0 u is y and v is z. Their
                // cross product points along +x, which is right for side 1; for side -1 it points
                // inwards and the two are swapped.
                n[axis] = side, u[(axis + 1) % 3] = 1, v[(axis + 2) % 3] = 1;
                // Clockwise seen from outside, which is the front here.
                if (glm::dot(glm::cross(u, v), n) < 0) std::swap(u, v);
                // Each face has four vertices of its own, because the normals differ at a shared
                // corner: 24 vertices and 36 indices in all.
                const auto base = static_cast<uint32_t>(vertices.size());
                for (const Vec2& c : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
                    const Vec3 p = 0.5f * (n + c.x * v + c.y * u);
                    vertices.push_back({p, n, Color32{255, 255, 255, 0}, Vec2(0.0f), Vec2(c * 0.5f + 0.5f)});
                }
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->Set(std::move(vertices), std::move(indices));
        return mesh;
    }();
    return cube;
}

// One pool entry. The kind and the template are passed separately, so the caller must keep them
// matched.
KerfObjectPool::SettingPtr Setting(Kind kind, TemplatePtr made, int32_t size, bool alwaysActive) {
    auto setting = std::make_shared<KerfObjectPool::KerfOPSetting>();
    setting->kerfPrefabType = kind;
    setting->obj = std::move(made);
    setting->poolSize = size;
    setting->maintainPool = true;
    setting->alwaysActive = alwaysActive;
    return setting;
}

// The mesh filter and renderer start without a mesh or material. Both flags below are set only
// here; AddVoxelObject leaves them at their defaults.
TemplatePtr VoxelObjectTemplate() {
    return Template::Make("KerfObj", [](SceneObject& root) {
        root.Add<MeshFilter>();
        root.Add<MeshRenderer>().shadowCasting = ShadowCasting::Off;
        BoxObj& box = root.Add<BoxObj>();
        box.cusInitAlready = true;
        box.pooled = true;
    });
}

// A count of 0 stands for the holder of a mesh collider and changes the name as well. The count is
// captured by value, so the builder does not depend on this call's locals.
TemplatePtr HolderTemplate(int32_t slots) {
    return Template::Make(slots == 0 ? "MeshColliderHolder" : "BoxColliderHolder",
                          [slots](SceneObject& root) { root.Add<BoxColliderHolder>().Generate(slots); });
}

TemplatePtr DebrisTemplate() {
    return Template::Make("OneDebrisBox", [](SceneObject& root) {
        root.Add<MeshFilter>().mesh = DebrisCube();
        root.Add<MeshRenderer>().shadowCasting = ShadowCasting::Off;
        root.Add<BoxCollider>();
        Rigidbody& body = root.Add<Rigidbody>();
        // A kinematic body ignores gravity and forces, so a cube stays put until this is cleared.
        body.SetKinematic(true);
        root.Add<KerfOneDebris>();
    });
}

}  // namespace

KerfManager& AddKerfEngine(const KerfWorldGrid& grid) {
    SceneObject& poolObject = SceneObject::Create("[KerfObjectPool]");
    KerfObjectPool& pool = poolObject.Add<KerfObjectPool>();
    // The number given to HolderTemplate must agree with the kind beside it. The box holders add
    // up to 8 * 50 + 16 * (10 + 5 + 2 + 1) = 688 box slots.
    pool.objectPoolList = {Setting(Kind::KerfObj, VoxelObjectTemplate(), 96, false),
                           Setting(Kind::FiftyKerfBoxCollider, HolderTemplate(50), 8, true),
                           Setting(Kind::TenKerfBoxCollider, HolderTemplate(10), 16, true),
                           Setting(Kind::FiveKerfBoxCollider, HolderTemplate(5), 16, true),
                           Setting(Kind::TwoKerfBoxCollider, HolderTemplate(2), 16, true),
                           Setting(Kind::OneKerfBoxCollider, HolderTemplate(1), 16, true),
                           Setting(Kind::MeshCollider, HolderTemplate(0), 128, true),
                           Setting(Kind::OneDebrisBox, DebrisTemplate(), 256, false)};
    SceneObject::Create("[KerfSpatialGrid]").AddWith<KerfSpatialGrid>([&](KerfSpatialGrid& g) {
        g.Owner().SetPosition(grid.centre);
        g.gridBounds = grid.bounds;
        g.resolution = grid.resolution;
    });
    return SceneObject::Create("[KerfManager]").AddWith<KerfManager>([](KerfManager& manager) {
        // The same size as the default voxelSize of VoxelObjectDef.
        manager.defSetVoxelSize = 0.1f;
        manager.asyncDestruction = false;
        manager.canReturnDebris = true;
        manager.canMaxActiveDebrisAndIslands = true;
    });
}

BoxObj& AddVoxelObject(const VoxelObjectDef& def) {
    SceneObject& object = SceneObject::Create(def.name);
    object.SetPose(def.position, def.rotation);
    object.Add<MeshFilter>();
    object.Add<MeshRenderer>().SetMaterial(def.material);
    BoxObj& box = object.Add<BoxObj>();
    // Every cell starts as 255, the empty index. The cast comes first so that the product is
    // computed in size_t and not in int.
    std::vector<uint8_t> cells(static_cast<size_t>(def.size.x) * def.size.y * def.size.z, 255);
    for (int x = 0; x < def.size.x; ++x)
        for (int y = 0; y < def.size.y; ++y)
            for (int z = 0; z < def.size.z; ++z) {
                // Without a colour function the object is a solid block of index 0. The clamp
                // below turns -1 into 0, a filled voxel, and 300 into 255, an empty one.
                const int index = def.colour ? def.colour({x, y, z}) : 0;
                // z runs fastest and x slowest. In a lattice of 4 by 3 by 2, cell (1, 2, 0) lands
                // at (1 * 3 + 2) * 2 + 0 = 10.
                cells[(static_cast<size_t>(x) * def.size.y + y) * def.size.z + z] =
                    static_cast<uint8_t>(std::clamp(index, 0, 255));
            }
    for (const GreedyOut& merged : DestructionPipeline::MergeGrid(cells, def.size, Int3(0), {}, false, 0))
        box.allSubList.push_back(merged.Sub);
    // One sub-box keeps an authored mesh, which these objects have not: two are meshed at start-up.
    if (box.allSubList.size() == 1 && box.allSubList[0].maxX - box.allSubList[0].minX > 1) {
        SubBox& whole = box.allSubList[0];
        // Copied before the cut, so that it keeps the old maxX: a box from 0 to 8 becomes 0 to 4
        // and 4 to 8. The reference must not be used after the push_back, which may move the
        // list's storage.
        SubBox half = whole;
        whole.maxX = half.minX = (whole.minX + whole.maxX) / 2;
        box.allSubList.push_back(half);
    }
    box.voxelSize = def.voxelSize;
    box.voxelSize3D = Vec3(def.voxelSize);
    // The full extents in world units: 20 voxels of 0.1 give 2.
    box.sizeX = def.voxelSize * def.size.x, box.sizeY = def.voxelSize * def.size.y;
    box.sizeZ = def.voxelSize * def.size.z;
    box.lastLossyScale = Vec3(1.0f);
    box.connectionState = def.state;
    box.massFac = def.massFac;
    // Both tables must have exactly 256 entries, one for each value of a byte index; otherwise
    // neither is copied and the flag keeps its default.
    if (def.voxelLitPalette.size() == 256 && def.voxelLitMaterialTypeLut.size() == 256) {
        box.useVoxelLitFormat = true;
        box.voxelLitPalette = def.voxelLitPalette;
        box.voxelLitMaterialTypeLut = def.voxelLitMaterialTypeLut;
    }
    return box;
}

MaterialPtr VoxelPaletteMaterial(const std::array<Color32, 256>& palette, int materialType) {
    auto strip = std::make_shared<Texture2D>(Int2(256, 1));
    // Index i fills texel i, whose centre is at u = (i + 0.5) / 256, so index 3 is read at about
    // 0.0137.
    for (int i = 0; i < 256; ++i) strip->SetPixel(i, 0, palette[static_cast<size_t>(i)]);
    // Neighbouring entries are unrelated colours, and linear filtering would blend them. Clamping
    // keeps the two ends of the strip from running into each other.
    strip->filter = FilterMode::Point;
    strip->wrap = WrapMode::Clamp;
    MaterialPtr material = Material::Create("Rubblefield/VoxelPalette");
    material->SetTexture("_BaseMap", strip);
    material->SetFloat("_MaterialType", static_cast<float>(materialType));
    return material;
}

}  // namespace rf
