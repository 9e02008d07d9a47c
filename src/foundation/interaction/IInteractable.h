#pragma once

namespace rf {

class SceneObject;

/// Something that the player can use, found by a parent search from the collider under the look ray.
class IInteractable {
public:
    virtual ~IInteractable() = default;

    virtual void OnInteract(SceneObject& interactor) = 0;

    /// Nothing asks this yet: the interaction service calls OnInteract alone.
    virtual bool CanInteract(SceneObject& interactor) = 0;
};

}  // namespace rf
