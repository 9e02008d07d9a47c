#pragma once

#include "platform/scene/Component.h"

namespace rf {

class PlayerCamera;

/// Marks the player's root and gives the tool slots the player's camera.
class PlayerRoot : public Component {
public:
    Ref<PlayerCamera> playerCamera;
};

}  // namespace rf
