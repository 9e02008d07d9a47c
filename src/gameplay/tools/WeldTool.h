#pragma once

#include "gameplay/tools/IPlayerTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace rf {

class InputPlayer;
class InputService;
class PhysicalBehaviour;
class RaycastManager;

/// Joins two physics objects that the player points at one after the other: the first is fixed to the second by an
/// unbreakable joint. Pointing at nothing, or at the first again, cancels the selection.
class WeldTool : public Component, public IPlayerTool {
public:
    /// Played from the tool on each press that selects or welds; silent without them.
    Ref<AudioSource> audioSource;
    AudioClipPtr selectClip, weldClip;

    void PrimaryDown() override { HandleInput(); }
    void PrimaryHeld() override {}
    void PrimaryUp() override {}
    void SecondaryDown() override {}
    void SecondaryHeld() override {}
    void SecondaryUp() override {}
    void Tick() override {}

    /// The object chosen by the first press; null while none is.
    PhysicalBehaviour* FirstTarget() const { return _firstTarget; }
    InputPlayer* PlayerInput() const;

    /// Fixes `child` to `host`. Both carry a PhysicalBehaviour, which needs its body, so the bodies are never merged.
    static void Weld(PhysicalBehaviour* child, PhysicalBehaviour* host);
    /// Whether a component on `object` declares that it needs a rigid body there.
    static bool HasRigidbodyRequiredComponents(const SceneObject& object);
    /// False when a body is missing or the child already has its weld.
    static bool TryFixedWeld(PhysicalBehaviour& child, PhysicalBehaviour& host);

    void Inject(Container& container) override;

private:
    /// The first press chooses, the second welds; nothing or the same object again cancels.
    void HandleInput();
    /// The PhysicalBehaviour with a body on the root of what the view looks at.
    bool TryGetPhysicalFromForward(PhysicalBehaviour*& found) const;
    void Play(const AudioClipPtr& clip) const;

    Ref<RaycastManager> _raycastManager;
    Ref<InputService> _inputService;
    Ref<PhysicalBehaviour> _firstTarget;
};

}  // namespace rf
