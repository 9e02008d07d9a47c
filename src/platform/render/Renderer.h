#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/math/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace rf {

enum class ShadowCasting : uint8_t { Off, On, ShadowsOnly };

/// Where a camera looks from, for renderers whose mesh faces it.
struct CameraView {
    Vec3 position;
    Vec3 right = axis::right;
    Vec3 up = axis::up;
    Vec3 forward = axis::forward;
};

/// Something drawn with materials: the base of mesh, line, trail and particle renderers and decals.
class Renderer : public Component {
public:
    /// Each material draws the whole mesh; most renderers have one.
    std::vector<MaterialPtr> materials;
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;

    Material* GetMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    void SetMaterial(MaterialPtr material) { materials = {std::move(material)}; }

    /// Values of this renderer alone, looked up before its materials'.
    void SetPropertyBlock(const PropertyBlock& block) { _block = block; }
    void GetPropertyBlock(PropertyBlock& block) const { block = _block; }
    const PropertyBlock& Block() const { return _block; }

    /// Inside some camera's view in the last frame that was culled.
    bool IsVisible() const;

    virtual Bounds WorldBounds() const = 0;

    /// For the renderer: the mesh to draw from this view and where, or null for nothing.
    virtual const Mesh* PrepareMesh(const CameraView& view, Mat4& localToWorld) = 0;
    /// For the renderer: when not empty, the parts that together draw the whole mesh, each culled alone, so that a
    /// large mesh costs only what of it is in view.
    virtual std::span<const MeshPart> Parts() const { return {}; }

    /// For the renderer: marks it seen in this frame.
    void MarkVisible();

    /// For the renderer: asks for the memory that culling this one will read, a few renderers before it is culled.
    virtual void PrefetchForCulling() const;

    static std::span<Renderer* const> AllEnabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    PropertyBlock _block;
    int64_t _visibleFrame = -10;
};

/// The mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    MeshPtr mesh;
};

/// Draws its object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;
    const Mesh* PrepareMesh(const CameraView& view, Mat4& localToWorld) override;
    std::span<const MeshPart> Parts() const override { return _parts; }
    void PrefetchForCulling() const override;

    void OnCreated() override;

private:
    MeshFilter* Filter() const;

    mutable Ref<MeshFilter> _filter;
    /// Where the filter's mesh and that mesh's bounds were when last read: only ever prefetched, never followed.
    mutable const void* _meshSeen = nullptr;
    mutable const void* _boundsSeen = nullptr;
    std::vector<MeshPart> _parts;  ///< The mesh's parts in the world, as last prepared.
};

}  // namespace rf
