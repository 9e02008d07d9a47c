#include "destruction/VoxelMaterialRaycast.h"

#include <array>
#include <cstring>
#include <limits>

#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/BoxObj.h"
#include "destruction/VoxelMaterialProfile.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr float nearbyRadius = 1.0f;
constexpr size_t nearbyLimit = 16;

/// What a collider holder of the destruction runtime says about the collider's object: nothing when the object
/// carries no holder, else the voxel object that the holder serves, which may be none.
///
/// The voxel object of the holder that a collider belongs to: on the collider's own object (a mesh holder), or on
/// its parent (a box slot). Empty when the collider is no holder's.
std::optional<BoxObj*> HolderVoxelObject(const SceneObject& object) {
    const BoxColliderHolder* holder = object.Get<BoxColliderHolder>();
    if (!holder && object.Parent()) holder = object.Parent()->Get<BoxColliderHolder>();
    if (!holder) return std::nullopt;
    return holder->boxObj.Get();
}

/// The voxel object of a collider: its holder's, else one on its object or above.
BoxObj* VoxelObjectOf(const SceneObject& object, bool& hasHolder) {
    const std::optional<BoxObj*> fromHolder = HolderVoxelObject(object);
    hasHolder = fromHolder.has_value();
    if (fromHolder && *fromHolder) return *fromHolder;
    return object.GetInParent<BoxObj>();
}

/// A holder may sit beside the voxel object rather than under it; then a neighbour within a metre leads there.
BoxObj* VoxelObjectNear(const Vec3& point, const Collider& struck) {
    std::vector<Collider*> nearby = Physics::OverlapSphere(point, nearbyRadius, Physics::defaultRaycastLayers);
    if (nearby.size() > nearbyLimit) nearby.resize(nearbyLimit);
    for (const Collider* collider : nearby) {
        if (collider == &struck) continue;
        bool hasHolder = false;
        if (BoxObj* const box = VoxelObjectOf(collider->Owner(), hasHolder)) return box;
    }
    return nullptr;
}

/// The provider on the collider's object or above it, if any, and whether it maps the id.
Component* MapThroughProvider(const SceneObject& object, uint8_t id, VoxelMaterialType& type, bool& mapped) {
    mapped = false;
    IVoxelMaterialProfileProvider* const provider = object.GetInParent<IVoxelMaterialProfileProvider>();
    if (!provider) return nullptr;
    mapped = provider->TryMapMaterialType(id, type);
    return dynamic_cast<Component*>(provider);
}

const VertexLayout::Element* FindElement(const Mesh& mesh, VertexAttribute attribute) {
    const VertexLayout& layout = mesh.Layout();
    const auto found = std::ranges::find(layout.elements, attribute, &VertexLayout::Element::attribute);
    return found == layout.elements.end() ? nullptr : &*found;
}

/// The struck triangle's three vertex indexes; none for a triangle that the mesh does not have.
std::optional<std::array<uint32_t, 3>> Corners(const Mesh& mesh, int triangleIndex) {
    const std::span<const uint32_t> indices = mesh.Indices();
    if (triangleIndex < 0 || static_cast<size_t>(triangleIndex) * 3 + 2 >= indices.size()) return std::nullopt;
    const size_t first = static_cast<size_t>(triangleIndex) * 3;
    return std::array<uint32_t, 3>{indices[first], indices[first + 1], indices[first + 2]};
}

/// The ids that the corners carry in their colour's alpha, as the voxel mesher writes them.
std::optional<std::array<uint8_t, 3>> ColourIds(const Mesh& mesh, const VertexLayout::Element& colour,
                                                const std::array<uint32_t, 3>& corners) {
    std::array<uint8_t, 3> ids{};
    for (size_t i = 0; i < 3; ++i) {
        if (corners[i] >= mesh.VertexCount()) return std::nullopt;
        std::memcpy(&ids[i], mesh.VertexBytes().data() + corners[i] * mesh.Layout().stride + colour.offset + 3, 1);
    }
    return ids;
}

/// The ids that the corners carry in the x of the third set of texture coordinates, where meshes that were not
/// made by the voxel mesher keep them.
std::optional<std::array<uint8_t, 3>> UvIds(const Mesh& mesh, const std::array<uint32_t, 3>& corners) {
    const VertexLayout::Element* const uv = FindElement(mesh, VertexAttribute::Uv2);
    if (!uv || uv->format != VertexFormat::Float32 || uv->components < 1) return std::nullopt;
    std::array<uint8_t, 3> ids{};
    for (size_t i = 0; i < 3; ++i) {
        if (corners[i] >= mesh.VertexCount()) return std::nullopt;
        float x = 0;
        std::memcpy(&x, mesh.VertexBytes().data() + corners[i] * mesh.Layout().stride + uv->offset, sizeof x);
        ids[i] = VoxelMaterialRaycast::DecodeUvMaterialId(x);
    }
    return ids;
}

/// The id that the struck triangle's vertices vote for: from their 32-bit colours when the mesh has them, else
/// from their third texture coordinates.
std::optional<uint8_t> MeshMaterialId(const MeshCollider& collider, int triangleIndex) {
    const Mesh* const mesh = collider.Mesh().get();
    if (!mesh) {
        if (*VoxelMaterialRaycast::DebugMode) Log::Info("[VMR] MeshCollider.sharedMesh is null (pooled?)");
        return std::nullopt;
    }
    const std::optional<std::array<uint32_t, 3>> corners = Corners(*mesh, triangleIndex);
    if (!corners) return std::nullopt;
    const VertexLayout::Element* const colour = FindElement(*mesh, VertexAttribute::Color);
    const bool colours32 = colour && colour->format == VertexFormat::UNorm8 && colour->components == 4;
    const std::optional<std::array<uint8_t, 3>> ids =
        colours32 ? ColourIds(*mesh, *colour, *corners) : UvIds(*mesh, *corners);
    if (!ids) return std::nullopt;
    return VoxelMaterialRaycast::VoteMaterialId((*ids)[0], (*ids)[1], (*ids)[2]);
}

void LogPath(const Collider& collider, bool hasHolder, const BoxObj* box) {
    Log::Info("[VMR] col='{}' type={} holder={} boxObj={}", collider.Owner().name, TypeName(typeid(collider)),
              hasHolder ? "yes" : "no", box ? box->Owner().name : "null");
}

}  // namespace

bool VoxelMaterialRaycast::TryGetVoxelMaterialType(const RaycastHit& hit, uint8_t& materialTypeId,
                                                   VoxelMaterialType& materialType, Component*& owner) {
    materialTypeId = 0;
    materialType = VoxelMaterialType::Default;
    owner = nullptr;
    const Collider* const collider = hit.collider.Get();
    if (!collider) {
        if (*DebugMode) Log::Info("[VMR] collider is null");
        return false;
    }
    const SceneObject& object = collider->Owner();
    bool hasHolder = false;
    BoxObj* box = VoxelObjectOf(object, hasHolder);
    if (!box && hasHolder) box = VoxelObjectNear(hit.point, *collider);
    if (*DebugMode) LogPath(*collider, hasHolder, box);

    std::optional<uint8_t> id;
    if (box) {
        const float voxel = box->voxelSize;
        id = TryGetMaterialFromBoxObj(*box, hit.point - hit.normal * (voxel * 0.01f));
        if (*DebugMode) {
            Log::Info("[VMR] BoxObj path: subCount={} lutLen={} result={} matId={}",
                      static_cast<int>(box->allSubList.size()), static_cast<int>(box->voxelLitMaterialTypeLut.size()),
                      id.has_value(), id.value_or(0));
        }
    }
    if (!id) {
        const auto* const mesh = dynamic_cast<const MeshCollider*>(collider);
        if (!mesh) {
            if (*DebugMode) Log::Info("[VMR] not a MeshCollider — giving up");
            return false;
        }
        id = MeshMaterialId(*mesh, hit.triangleIndex);
        if (!id) return false;
        box = nullptr;
    }
    materialTypeId = *id;
    bool mapped = false;
    Component* const provider = MapThroughProvider(object, *id, materialType, mapped);
    if (!mapped) materialType = static_cast<VoxelMaterialType>(*id);
    owner = provider && (mapped || !box) ? provider : box;
    return true;
}

std::optional<uint8_t> VoxelMaterialRaycast::TryGetMaterialFromBoxObj(const BoxObj& box, const Vec3& worldPoint) {
    const std::vector<uint8_t>& table = box.voxelLitMaterialTypeLut;
    if (box.allSubList.empty() || table.empty() || !(box.voxelSize > 0)) return std::nullopt;
    const Vec3 offset = worldPoint - Vec3(box.startPosX, box.startPosY, box.startPosZ);
    const Vec3 cell =
        Vec3(Dot(offset, Vec3(box.rightX, box.rightY, box.rightZ)), Dot(offset, Vec3(box.upX, box.upY, box.upZ)),
             Dot(offset, Vec3(box.fwdX, box.fwdY, box.fwdZ))) /
        box.voxelSize;
    const SubBox* chosen = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (const SubBox& sub : box.allSubList) {
        const Vec3 min(sub.minX, sub.minY, sub.minZ), max(sub.maxX, sub.maxY, sub.maxZ);
        if (glm::all(glm::lessThanEqual(min, cell)) && glm::all(glm::lessThan(cell, max))) {
            chosen = &sub;
            break;
        }
        const Vec3 toCentre = (min + max) * 0.5f - cell;
        const float distance = Dot(toCentre, toCentre);
        if (distance < nearest) {
            nearest = distance;
            chosen = &sub;
        }
    }
    if (!chosen) return std::nullopt;  // a point that is not finite is near nothing
    return chosen->magicaIndex < table.size() ? table[chosen->magicaIndex] : uint8_t{0};
}

uint8_t VoxelMaterialRaycast::VoteMaterialId(uint8_t a0, uint8_t a1, uint8_t a2) {
    if (a1 == a2) return a1;
    return a0;
}

uint8_t VoxelMaterialRaycast::DecodeUvMaterialId(float x) {
    return static_cast<uint8_t>(std::clamp(RoundToInt(x * 256.0f - 0.5f), 0, 255));
}

}  // namespace rf
