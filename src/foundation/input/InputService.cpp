/*
 * Starts the player facade on the mobile provider and lets callers swap the provider or supply
 * settings later. Settings go only to the provider plugged in at that moment.
 */
#include "foundation/input/InputService.h"

#include "foundation/input/MobileInputProvider.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/core/Log.h"

namespace rf {

void InputService::OnCreated() {
    MobileInputProvider* const mobile = mobileInputProvider;
    if (!mobile) {
        Log::Error("[InputService] MobileInputProvider is not assigned in the Inspector! Mobile input will not work.");
    }
    // The null check also guards typeid, which throws on a dereferenced null pointer.
    Log::Info("[InputService] Active provider: {}", mobile ? TypeName(typeid(*mobile)) : "NULL");
    player.SetProvider(mobile);
    building.Init(player);
}

void InputService::ReplaceProvider(IPlayerInputProvider& provider) {
    player.SetProvider(&provider);
    Log::Info("[InputService] Active provider: {}", TypeName(typeid(provider)));
}

void InputService::ApplySettings(PlayerSettings* settings) {
    _settings = settings;
    player.SetSettings(settings);
}

}  // namespace rf
