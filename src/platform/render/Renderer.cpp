/*
 * Keeps the list of enabled renderers and tells by frame number which of them were seen lately. A
 * MeshRenderer takes its mesh from the MeshFilter on its own object. WorldBounds serves culling
 * and leaves behind the addresses that the next prefetch asks for; PrepareMesh then fills the
 * world-space parts that Parts() hands out.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

Static<std::vector<Renderer*>> renderers;

}  // namespace

bool Renderer::IsVisible() const {
    // Marked in frame 41, it still counts as visible in 42 but not in 43, so the answer holds
    // before the current frame is culled.
    return _visibleFrame >= Time::FrameCount() - 1;
}

void Renderer::PrefetchForCulling() const {
    // Culling reads the owner's layer and world pose, which lie across the whole object.
    const char* const owner = reinterpret_cast<const char*>(&Owner());
    for (size_t offset = 0; offset < sizeof(SceneObject) + 63; offset += 64) __builtin_prefetch(owner + offset);
}

void Renderer::MarkVisible() {
    _visibleFrame = Time::FrameCount();
}

std::span<Renderer* const> Renderer::AllEnabled() {
    return *renderers;
}

void Renderer::OnEnable() {
    renderers->push_back(this);
}

void Renderer::OnDisable() {
    std::erase(*renderers, this);
}

void MeshRenderer::OnCreated() {
    _filter = Owner().Get<MeshFilter>();
}

MeshFilter* MeshRenderer::Filter() const {
    // Looked up again while empty, so a filter added after this renderer was created is still
    // found.
    if (!_filter) _filter = Owner().Get<MeshFilter>();
    return _filter.Get();
}

void MeshRenderer::PrefetchForCulling() const {
    Renderer::PrefetchForCulling();
    __builtin_prefetch(_meshSeen);
    __builtin_prefetch(_boundsSeen);
}

Bounds MeshRenderer::WorldBounds() const {
    MeshFilter* const filter = Filter();
    _meshSeen = filter ? &filter->mesh : nullptr;
    _boundsSeen = filter && filter->mesh ? &filter->mesh->LocalBounds() : nullptr;
    if (!filter || !filter->mesh) return Bounds::FromCenter(Owner().Position(), Vec3(0.0f));
    return filter->mesh->LocalBounds().Transformed(Owner().LocalToWorld());
}

const Mesh* MeshRenderer::PrepareMesh(const CameraView&, Mat4& localToWorld) {
    MeshFilter* const filter = Filter();
    if (!filter || !filter->mesh || filter->mesh->TriangleCount() == 0) return nullptr;
    localToWorld = Owner().LocalToWorld();
    const std::span<const MeshPart> parts = filter->mesh->Parts();
    // Copied, so that the mesh's own parts stay in its space while these move to the world; a null
    // return above leaves the previous ones in place.
    _parts.assign(parts.begin(), parts.end());
    for (MeshPart& part : _parts) part.bounds = part.bounds.Transformed(localToWorld);
    return filter->mesh.get();
}

}  // namespace rf
