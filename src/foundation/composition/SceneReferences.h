#pragma once

#include "platform/scene/SceneObject.h"

namespace rf {

class Camera;
class KerfManager;
class Label;
class PlayerMovement;
class PlayerSettings;
class PlayerInventory;
class PlayerToolController;

/// The one call that the game state makes on the player's movement, which lives in a layer above it.
class ICameraLookSwitch {
public:
    virtual ~ICameraLookSwitch() = default;

    /// Enables or disables the player's camera look.
    virtual void SetCameraEnabled(bool enabled) = 0;
};

/// The scene's table of shared references, read instead of searching the scene.
class SceneReferences : public Component {
public:
    // Set by the scene's author.
    Ref<rf::Camera> MainCamera;
    Ref<rf::KerfManager> KerfManager;
    Ref<rf::Label> CurrentToolText;  ///< The HUD label of the tool gun's mode; may be missing.

    /// The object that the view looks from, along its +z: the player's virtual camera, whose pose the main camera
    /// takes. The rays of the view (interaction, grab, spawning) start here rather than at the camera, which is
    /// posed only just before drawing.
    Ref<SceneObject> MainCameraView;

    /// Where the view looks from; null when the scene has no view.
    SceneObject* ViewTransform() const { return MainCameraView; }

    // Empty until the player's components have been injected.
    Ref<SceneObject> PlayerObject;
    Ref<rf::PlayerMovement> PlayerMovement;
    Ref<rf::PlayerSettings> PlayerSettings;
    Ref<rf::PlayerInventory> PlayerInventory;
    Ref<rf::PlayerToolController> PlayerToolController;

    /// The player's movement as the game state sees it; empty exactly while PlayerMovement is.
    Ref<ICameraLookSwitch> PlayerCameraLook;

    /// For the movement's injection step, which sets both of its references at once.
    template <class Movement>
    void SetPlayerMovement(Movement& movement) {
        PlayerMovement = &movement;
        PlayerCameraLook = &movement;
    }
};

}  // namespace rf
