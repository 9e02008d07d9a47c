#pragma once

#include "platform/scene/Component.h"

namespace rf {

/// The ears of the game, on the camera's object. The one enabled last hears; without any, the world origin does.
class AudioListener : public Component {
public:
    /// The linear volume of everything that is heard, on top of the mixer.
    static void SetVolume(float volume);
    static float Volume();

    /// The listener that hears, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rf
