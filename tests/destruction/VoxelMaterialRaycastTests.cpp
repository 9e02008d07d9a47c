/*
 * Resolves ray hits to material ids in two ways. For a voxel object the hit point is carried into
 * its lattice, the sub-box there gives a palette index, and the object's table gives the id; for a
 * plain mesh the corners of the struck triangle carry the id in their colours or texture
 * coordinates. A provider component may then translate the id into another type and be named as
 * owner. The tests build small scenes for each way and also call the inner steps directly.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxObj.h"
#include "destruction/VoxelMaterialProfile.h"
#include "destruction/VoxelMaterialRaycast.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

using Type = VoxelMaterialType;

// Edge of one voxel, used for both the lattice and the collider so that the two coincide.
constexpr float voxel = 0.1f;

/// A voxel object of two sub-boxes side by side, 4 x 2 x 1 voxels, turned and moved off the origin, with a box
/// collider that covers it. The left box is palette index 12 (Metal), the right 40 (Wood).
struct TwoBoxWall {
    // References into the scene, so a copy of the struct means the same wall.
    SceneObject& root;
    BoxObj& box;
    Collider& collider;

    static TwoBoxWall Make() {
        SceneObject& root = SceneObject::Create("Wall");
        const Quat turn = Euler(0.0f, 30.0f, 0.0f);
        const Vec3 centre(3.0f, 1.0f, 2.0f);
        root.SetPose(centre, turn);
        BoxObj& box = root.Add<BoxObj>();
        box.voxelSize = voxel;
        // Minimum corner, maximum corner, palette index. The boxes share the plane x = 2.
        box.allSubList = {{0, 0, 0, 2, 2, 1, 12}, {2, 0, 0, 4, 2, 1, 40}};
        box.voxelLitMaterialTypeLut.assign(256, 0);
        box.voxelLitMaterialTypeLut[12] = 2;
        box.voxelLitMaterialTypeLut[40] = 1;
        const Vec3 right = turn * axis::right, up = turn * axis::up, fwd = turn * axis::forward;
        // The lattice starts at its minimum corner, half the extent back from the centre along the
        // turned axes: 0.2, 0.1 and 0.05. Starting from the centre would shift each lookup by half
        // the wall.
        const Vec3 start = centre - (right * 4.0f + up * 2.0f + fwd * 1.0f) * (voxel * 0.5f);
        std::tie(box.startPosX, box.startPosY, box.startPosZ) = std::tuple(start.x, start.y, start.z);
        std::tie(box.rightX, box.rightY, box.rightZ) = std::tuple(right.x, right.y, right.z);
        std::tie(box.upX, box.upY, box.upZ) = std::tuple(up.x, up.y, up.z);
        std::tie(box.fwdX, box.fwdY, box.fwdZ) = std::tuple(fwd.x, fwd.y, fwd.z);
        // The collider sits on a child while the voxel object is on the root, so a lookup has to
        // climb from the struck collider to find it.
        BoxCollider& collider = root.AddChild("Slot").Add<BoxCollider>();
        collider.SetSize(Vec3(4.0f, 2.0f, 1.0f) * voxel);
        return {root, box, collider};
    }

    /// A world point at lattice coordinates of the object.
    Vec3 At(const Vec3& cell) const {
        return Vec3(box.startPosX, box.startPosY, box.startPosZ) +
               (Vec3(box.rightX, box.rightY, box.rightZ) * cell.x + Vec3(box.upX, box.upY, box.upZ) * cell.y +
                Vec3(box.fwdX, box.fwdY, box.fwdZ) * cell.z) *
                   voxel;
    }

    /// A ray at the front face (z = 0) of a lattice column.
    RaycastHit Shoot(float x, float y) const {
        const Vec3 forward(box.fwdX, box.fwdY, box.fwdZ);
        // Starts one unit in front of the face and reaches one unit past it.
        const std::optional<RaycastHit> hit = Physics::Raycast({At({x, y, 0.0f}) - forward, forward}, 2.0f);
        EXPECT_TRUE(hit.has_value());
        EXPECT_EQ(hit ? hit->collider.Get() : nullptr, &collider);
        // After a miss the caller gets an empty hit, which resolves to nothing, instead of reading
        // an absent value.
        return hit.value_or(RaycastHit{});
    }
};

struct Resolved {
    bool found = false;
    uint8_t id = 0;
    Type type = Type::Default;
    Component* owner = nullptr;
};

Resolved Resolve(const RaycastHit& hit) {
    // Starts from known defaults, so the fields have set values even when the lookup fails.
    Resolved r;
    r.found = VoxelMaterialRaycast::TryGetVoxelMaterialType(hit, r.id, r.type, r.owner);
    return r;
}

TEST(VoxelMaterialRaycast, ReadsTheSubBoxUnderTheSurfaceOfATurnedObject) {
    TestWorld world;
    const TwoBoxWall wall = TwoBoxWall::Make();
    // Column x 1 falls in the left box (0 to 2), and 3.5 below in the right one (2 to 4).
    const Resolved left = Resolve(wall.Shoot(1.0f, 1.0f));
    EXPECT_TRUE(left.found);
    EXPECT_EQ(left.id, 2);
    EXPECT_EQ(left.type, Type::Metal);
    EXPECT_EQ(left.owner, &wall.box);
    const Resolved right = Resolve(wall.Shoot(3.5f, 0.5f));
    EXPECT_EQ(right.type, Type::Wood);

    // A provider above maps the id; one that cannot map it leaves the id and the voxel object as owner.
    auto& custom = wall.root.Add<VoxelMaterialProfileBehaviour>();
    custom.idToType[2] = Type::Glass;
    const Resolved mapped = Resolve(wall.Shoot(1.0f, 1.0f));
    EXPECT_EQ(mapped.id, 2);
    EXPECT_EQ(mapped.type, Type::Glass);
    EXPECT_EQ(mapped.owner, &custom);
    // An empty table cannot map, so the built-in meaning of id 2 returns and the voxel object is
    // the owner again.
    custom.idToType.clear();
    const Resolved unmapped = Resolve(wall.Shoot(1.0f, 1.0f));
    EXPECT_EQ(unmapped.type, Type::Metal);
    EXPECT_EQ(unmapped.owner, &wall.box);

    EXPECT_FALSE(Resolve(RaycastHit{}).found);
}

TEST(VoxelMaterialRaycast, TakesTheNearestSubBoxForAPointOutsideThemAll) {
    TestWorld world;
    TwoBoxWall wall = TwoBoxWall::Make();
    // A point inside a box takes that box, any other the box with the nearest centre. The centres
    // are (1, 1, 0.5) and (3, 1, 0.5), so x 6 goes to the right one, and (2, 1, 3) is 1 away in x
    // and 2.5 in z from both. A coordinate that is not a number finds no box.
    const struct {
        Vec3 cell;
        std::optional<uint8_t> id;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, 2},           {{3.9f, 1.9f, 0.9f}, 1},
        {{2.0f, 0.0f, 0.0f}, 1},  // the minimum is inside, the maximum is not
        {{6.0f, 1.0f, 0.5f}, 1},           {{-3.0f, 1.0f, 5.0f}, 2},
        {{2.0f, 1.0f, 3.0f}, 2},  // equally far from both centres: the first
        {{NAN, 1.0f, 0.5f}, std::nullopt},
    };
    for (const auto& [cell, id] : cases) {
        SCOPED_TRACE(testing::Message() << cell.x << ", " << cell.y << ", " << cell.z);
        EXPECT_EQ(VoxelMaterialRaycast::TryGetMaterialFromBoxObj(wall.box, wall.At(cell)), id);
    }
    // Index 12 still fits in 20 entries but the right box's 40 does not; that gives material 0,
    // whereas the empty table below gives no answer at all.
    wall.box.voxelLitMaterialTypeLut.resize(20);
    EXPECT_EQ(VoxelMaterialRaycast::TryGetMaterialFromBoxObj(wall.box, wall.At({3.0f, 1.0f, 0.5f})), 0)
        << "an index past the table's end";
    wall.box.voxelLitMaterialTypeLut.clear();
    EXPECT_EQ(VoxelMaterialRaycast::TryGetMaterialFromBoxObj(wall.box, wall.At({1.0f, 1.0f, 0.5f})), std::nullopt);
    // The full table is put back so that the zero voxel size alone decides the next result:
    // without a size, no point can be turned into lattice coordinates.
    wall.box.voxelLitMaterialTypeLut.assign(256, 3);
    wall.box.voxelSize = 0;
    EXPECT_EQ(VoxelMaterialRaycast::TryGetMaterialFromBoxObj(wall.box, wall.At({1.0f, 1.0f, 0.5f})), std::nullopt);
}

/// A mesh collider of one triangle whose corners carry the material ids `alphas`, facing a ray along +z.
MeshCollider& TriangleWithIds(std::array<uint8_t, 3> alphas) {
    // The corners surround the origin, so a ray along the z axis passes through the triangle.
    std::vector<StandardVertex> vertices(3);
    vertices[0].position = {-1, -1, 0};
    vertices[1].position = {0, 1, 0};
    vertices[2].position = {1, -1, 0};
    // The id travels in the alpha channel; the white colour plays no part in the result.
    for (size_t i = 0; i < 3; ++i) vertices[i].color = {255, 255, 255, alphas[i]};
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), {0, 1, 2});
    MeshCollider& collider = SceneObject::Create("Figure").Add<MeshCollider>();
    collider.SetMesh(mesh);
    return collider;
}

TEST(VoxelMaterialRaycast, VotesAmongTheCornersOfAStruckVoxelMeshTriangle) {
    // Two equal corners win wherever they stand, as in 4, 6, 4. When all three differ, the first
    // corner decides, so 1, 2, 3 gives 1.
    const struct {
        std::array<uint8_t, 3> alphas;
        uint8_t id;
    } cases[] = {{{4, 6, 6}, 6}, {{4, 6, 4}, 4}, {{4, 4, 6}, 4}, {{1, 2, 3}, 1}, {{7, 7, 7}, 7}};
    for (const auto& [alphas, id] : cases) {
        SCOPED_TRACE(testing::Message() << int(alphas[0]) << int(alphas[1]) << int(alphas[2]));
        // A new world for each case, so that the ray cannot meet the triangle of the one before.
        TestWorld world;
        MeshCollider& collider = TriangleWithIds(alphas);
        const std::optional<RaycastHit> hit = Physics::Raycast({{0.0f, 0.0f, -1.0f}, axis::forward}, 2.0f);
        ASSERT_TRUE(hit.has_value());
        ASSERT_EQ(hit->collider.Get(), &collider);
        const Resolved r = Resolve(*hit);
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.id, id);
        EXPECT_EQ(r.type, static_cast<Type>(id));
        EXPECT_EQ(r.owner, nullptr) << "a mesh has no voxel object";
    }
}

/// A vertex without colours that keeps the material id in a third set of texture coordinates.
struct UvIdVertex {
    Vec3 position;
    Vec2 uv2;

    // Built once and returned by reference for the rest of the run. The offsets come from the
    // members, so the layout follows if fields are reordered.
    static const VertexLayout& Layout() {
        static const VertexLayout layout{
            {{VertexAttribute::Position, VertexFormat::Float32, 3, offsetof(UvIdVertex, position)},
             {VertexAttribute::Uv2, VertexFormat::Float32, 2, offsetof(UvIdVertex, uv2)}},
            sizeof(UvIdVertex)};
        return layout;
    }
};

/// A vertex of positions alone.
struct Bare {
    Vec3 position;

    // Neither colours nor texture coordinates are declared, which leaves the lookup no place to
    // read an id from.
    static const VertexLayout& Layout() {
        static const VertexLayout layout{{{VertexAttribute::Position, VertexFormat::Float32, 3, 0}}, sizeof(Bare)};
        return layout;
    }
};

TEST(VoxelMaterialRaycast, AMeshWithoutColoursGivesTheIdOfItsThirdTextureCoordinates) {
    const struct {
        std::array<uint8_t, 3> ids;
        uint8_t id;
    } cases[] = {{{4, 6, 6}, 6}, {{4, 6, 4}, 4}, {{1, 2, 3}, 1}, {{7, 7, 7}, 7}};
    for (const auto& [ids, id] : cases) {
        SCOPED_TRACE(testing::Message() << int(ids[0]) << int(ids[1]) << int(ids[2]));
        TestWorld world;
        std::vector<UvIdVertex> vertices{{{-1, -1, 0}, {}}, {{0, 1, 0}, {}}, {{1, -1, 0}, {}}};
        // The half puts the value in the middle of the id's step, away from the borders where
        // rounding could pick a neighbour: id 6 is stored as 6.5 / 256.
        for (size_t i = 0; i < 3; ++i) vertices[i].uv2.x = (float(ids[i]) + 0.5f) / 256.0f;
        auto mesh = std::make_shared<Mesh>();
        mesh->Set(std::move(vertices), {0, 1, 2});
        MeshCollider& collider = SceneObject::Create("Statue").Add<MeshCollider>();
        collider.SetMesh(mesh);
        const std::optional<RaycastHit> hit = Physics::Raycast({{0.0f, 0.0f, -1.0f}, axis::forward}, 2.0f);
        ASSERT_TRUE(hit.has_value());
        const Resolved r = Resolve(*hit);
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.id, id);
        EXPECT_EQ(r.type, static_cast<Type>(id));
    }
    TestWorld world;
    auto bare = std::make_shared<Mesh>();
    bare->Set(std::vector<Bare>{{{-1, -1, 0}}, {{0, 1, 0}}, {{1, -1, 0}}}, {0, 1, 2});
    MeshCollider& collider = SceneObject::Create("Rock").Add<MeshCollider>();
    collider.SetMesh(bare);
    // Filled by hand, without a ray: the collider and the triangle index are enough to ask about a
    // mesh.
    RaycastHit hit;
    hit.collider = &collider;
    hit.triangleIndex = 0;
    EXPECT_FALSE(Resolve(hit).found) << "neither colours nor a third set";
}

TEST(VoxelMaterialRaycast, NamesTheProviderOfAMeshEvenWhenItCannotMap) {
    TestWorld world;
    MeshCollider& collider = TriangleWithIds({2, 2, 2});
    auto& custom = collider.Owner().Add<VoxelMaterialProfileBehaviour>();
    // Ten entries are too few for mapping, even though id 2 lies within them. The type falls back
    // to the built-in one but the owner stays the provider, unlike on a voxel object, where the
    // owner goes back to the object.
    custom.idToType.resize(10);
    RaycastHit hit;
    hit.collider = &collider;
    hit.triangleIndex = 0;
    Resolved r = Resolve(hit);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.type, Type::Metal);
    EXPECT_EQ(r.owner, &custom);

    // The mesh has only triangle 0, so 1 is just past the end and -1 stands before the start.
    hit.triangleIndex = 1;
    EXPECT_FALSE(Resolve(hit).found) << "no such triangle";
    hit.triangleIndex = -1;
    EXPECT_FALSE(Resolve(hit).found);
    // The triangle index is valid again, so the missing mesh is what makes the lookup fail.
    collider.SetMesh(nullptr);
    hit.triangleIndex = 0;
    EXPECT_FALSE(Resolve(hit).found);
    hit.collider = &SceneObject::Create("Crate").Add<BoxCollider>();
    EXPECT_FALSE(Resolve(hit).found) << "neither voxel object nor mesh";
}

TEST(VoxelMaterialRaycast, DecodesIdsStoredInTextureCoordinates) {
    // Ids sit at (id + 0.5) / 256. A value halfway between two ids goes to the even one: 3 / 256
    // gives 2 and 4 / 256 gives 4. Values outside the range are held to 0 and 255.
    const struct {
        float x;
        uint8_t id;
    } cases[] = {{0.5f / 256, 0},     {6.5f / 256, 6}, {3.0f / 256, 2}, {4.0f / 256, 4},
                 {255.5f / 256, 255}, {-1.0f, 0},      {2.0f, 255}};
    for (const auto& [x, id] : cases) EXPECT_EQ(VoxelMaterialRaycast::DecodeUvMaterialId(x), id) << x;
}

}  // namespace
}  // namespace rf
