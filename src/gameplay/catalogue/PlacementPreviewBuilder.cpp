#include "gameplay/catalogue/PlacementPreviewBuilder.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf::PlacementPreviewBuilder {
namespace {

/// The drawn part of one node: its mesh and its renderer's materials, without shadows. Particles, sounds, bodies,
/// joints, colliders and behaviours are never copied, so nothing in a ghost acts, falls or is hit.
void CopyDrawing(const SceneObject& source, SceneObject& copy, const MaterialPtr& overrideMaterial) {
    const MeshFilter* const filter = source.Get<MeshFilter>();
    const MeshRenderer* const renderer = source.Get<MeshRenderer>();
    if (!filter || !renderer) return;
    copy.Add<MeshFilter>().mesh = filter->mesh;
    copy.AddWith<MeshRenderer>([&](MeshRenderer& drawn) {
        drawn.materials = renderer->materials;
        drawn.shadowCasting = ShadowCasting::Off;
        drawn.receiveShadows = false;
        if (!overrideMaterial) return;
        if (drawn.materials.size() < 2) {
            drawn.SetMaterial(overrideMaterial);
        } else {
            std::ranges::fill(drawn.materials, overrideMaterial);
        }
    });
}

void CopyNode(const SceneObject& source, SceneObject& copy, int layer, const MaterialPtr& overrideMaterial) {
    copy.SetLayer(layer);
    copy.SetLocalScale(source.LocalScale());
    CopyDrawing(source, copy, overrideMaterial);
    for (const SceneObject* child : source.Children()) {
        SceneObject& twin = copy.AddChild(child->name, child->LocalPosition(), child->LocalRotation());
        twin.SetActive(child->IsActiveSelf());
        CopyNode(*child, twin, layer, overrideMaterial);
    }
}

}  // namespace

// The copy is made from the template's dormant prototype, which is never injected nor brought to life, so no
// behaviour of the template ever runs for a ghost: a ghost bomb has no fuse. The switches for particles, sounds and
// animators are kept for callers; with nothing of those copied, they have nothing left to switch off.
SceneObject* Build(const TemplatePtr& prefab, SceneObject* parent, int previewLayer,
                   const MaterialPtr& overrideMaterial, bool /*disableParticles*/, bool /*disableAudio*/,
                   bool /*disableAnimators*/) {
    if (!prefab) return nullptr;
    const SceneObject& source = prefab->Prototype();
    SceneObject& ghost = SceneObject::Create(prefab->Name() + "_Preview", parent);
    ghost.SetActive(false);
    ghost.SetLocalPose(source.LocalPosition(), source.LocalRotation());
    CopyNode(source, ghost, previewLayer, overrideMaterial);
    return &ghost;
}

void SetGhostTint(SceneObject* ghost, float a) {
    if (!ghost) return;
    const Color tint{1.0f, 1.0f, 1.0f, std::clamp(a, 0.0f, 1.0f)};
    PropertyBlock block;
    block.SetColor("_BaseColor", tint);
    block.SetColor("_Color", tint);
    for (Renderer* renderer : ghost->GetAllInChildren<Renderer>(Inactive::Include)) renderer->SetPropertyBlock(block);
}

void SetLayerRecursively(SceneObject* target, int layer) {
    if (target) target->SetLayerRecursively(layer);
}

}  // namespace rf::PlacementPreviewBuilder
