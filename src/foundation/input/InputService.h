#pragma once

#include "foundation/input/InputPlayer.h"
#include "platform/input/Keys.h"
#include "platform/scene/Component.h"

namespace rf {

class MobileInputProvider;

/// Where all player input reaches the game: the two facades and the provider that they read.
class InputService : public Component {
public:
    InputService() { building.Init(player); }

    InputPlayer& Player() { return player; }
    InputBuilding& Building() { return building; }

    /// The assigned mobile provider; may be empty.
    MobileInputProvider* MobileInput() const { return mobileInputProvider; }
    PlayerSettings* Settings() const { return _settings; }

    /// Keeps the settings and hands them to the provider. The player's movement calls this, and so does the
    /// settings applier.
    void ApplySettings(PlayerSettings* settings);

    /// Plugs another provider into the facades in place of the assigned one, and logs which is active now, as the
    /// start-up line named the assigned one.
    void ReplaceProvider(IPlayerInputProvider& provider);

    // For a keyboard provider; the service reads none of them.
    Key toolGunPrevKey = Key::Q;
    Key toolGunNextKey = Key::E;
    Key physToolRotateKey = Key::R;

    /// The provider that is plugged in when the service is created.
    Ref<MobileInputProvider> mobileInputProvider;

    void OnCreated() override;

private:
    InputPlayer player;
    InputBuilding building;
    Ref<PlayerSettings> _settings;
};

}  // namespace rf
