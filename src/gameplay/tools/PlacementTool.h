#pragma once

#include "gameplay/tools/IPlayerTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Rotation.h"
#include "platform/scene/Template.h"

namespace rf {

class RaycastManager;
class SceneReferences;

/// Puts a copy of its template on the surface under the view, standing on it and facing away from the player, and
/// fixes it there: to the body that the surface belongs to, or to the world.
class PlacementTool : public Component, public IPlayerTool {
public:
    float maxDistance = 3.0f;
    TemplatePtr placedPrefab;
    /// Played from the tool as a copy lands; silent without them.
    Ref<AudioSource> audioSource;
    AudioClipPtr placeClip;

    void PrimaryDown() override { HandleInput(); }
    void PrimaryHeld() override {}
    void PrimaryUp() override {}
    void SecondaryDown() override {}
    void SecondaryHeld() override {}
    void SecondaryUp() override {}
    void Tick() override {}

    /// Looks along the view flattened onto the surface, with the normal as up.
    Quat GetSurfaceRotation(const Vec3& normal) const;

    void Inject(Container& container) override;

private:
    /// Places a copy on the surface under the view, within maxDistance.
    void HandleInput();

    Ref<RaycastManager> _raycastManager;
    Ref<SceneReferences> _sceneReferences;
};

}  // namespace rf
