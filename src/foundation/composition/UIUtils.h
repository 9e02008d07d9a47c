#pragma once

#include "platform/canvas/EventSystem.h"
#include "platform/input/Input.h"

namespace rf::UIUtils {

/// Whether the mouse lies over anything of the interface that takes the pointer, cast afresh at its position now.
inline bool IsPointerOverUIObject() {
    return EventSystem::Raycast(Input::MousePosition()) != nullptr;
}

}  // namespace rf::UIUtils
