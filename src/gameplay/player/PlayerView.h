#pragma once

#include "platform/scene/Component.h"

namespace rf {

/// The player's virtual camera: the object that the view looks from, along +z, and the lens that the main camera
/// takes while the player is on foot. Driving switches it off with the rest of the player.
class PlayerView : public Component {
public:
    int priority = 10;          ///< The live view is the enabled one of highest priority.
    float fieldOfView = 70.0f;  ///< Vertical, in degrees.
    float nearClip = 0.05f;     ///< Near enough for the tool in hand.
    float farClip = 1000.0f;
};

}  // namespace rf
