/*
 * Passes settings, movement and look through to whichever provider is plugged in at the time of
 * the call.
 */
#include "foundation/input/InputPlayer.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace rf {

void InputPlayer::SetSettings(PlayerSettings* settings) {
    if (IPlayerInputProvider* const source = provider) source->SetSettings(settings);
}

Vec2 InputPlayer::GetMovementInput() {
    IPlayerInputProvider* const source = provider;
    return source ? source->GetMovement() : Vec2();
}

Vec2 InputPlayer::GetMouseDelta() {
    // A provider swapped in after the frame's first look read is not asked until the next frame.
    if (Time::FrameCount() != cachedLookFrame) {
        IPlayerInputProvider* const source = provider;
        cachedLookDelta = source ? source->GetLookDelta() : Vec2();
        cachedLookFrame = Time::FrameCount();
    }
    return cachedLookDelta;
}

bool InputBuilding::IsPlacementCancel() {
    return Input::KeyDown(Key::Escape);
}

}  // namespace rf
