#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Template.h"

namespace rf {

/// Turns a template into an inert, see-through copy: the placement ghost. It keeps the meshes and nothing that acts:
/// no behaviour, body, joint, collider, particle system or sound, so a ghost bomb never goes off and a ghost crate is
/// never hit.
namespace PlacementPreviewBuilder {

/// Null for an empty template. The copy is inactive, named after the template with "_Preview", on `previewLayer`
/// throughout, casts and receives no shadows, and carries `overrideMaterial` in every slot when one is given.
SceneObject* Build(const TemplatePtr& prefab, SceneObject* parent, int previewLayer,
                   const MaterialPtr& overrideMaterial, bool disableParticles = true, bool disableAudio = true,
                   bool disableAnimators = true);

/// Sets "_BaseColor" and "_Color" of every renderer below the ghost, inactive ones too, to white at alpha `a`.
void SetGhostTint(SceneObject* ghost, float a);

void SetLayerRecursively(SceneObject* target, int layer);

}  // namespace PlacementPreviewBuilder
}  // namespace rf
