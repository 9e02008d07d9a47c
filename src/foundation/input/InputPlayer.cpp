#include "foundation/input/InputPlayer.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace rf {

void InputPlayer::SetSettings(PlayerSettings* settings) {
    if (IPlayerInputProvider* const provider = _provider) provider->SetSettings(settings);
}

Vec2 InputPlayer::GetMovementInput() {
    IPlayerInputProvider* const provider = _provider;
    return provider ? provider->GetMovement() : Vec2();
}

Vec2 InputPlayer::GetMouseDelta() {
    if (Time::FrameCount() != _cachedLookFrame) {
        IPlayerInputProvider* const provider = _provider;
        _cachedLookDelta = provider ? provider->GetLookDelta() : Vec2();
        _cachedLookFrame = Time::FrameCount();
    }
    return _cachedLookDelta;
}

bool InputBuilding::IsPlacementCancel() {
    return Input::KeyDown(Key::Escape);
}

}  // namespace rf
