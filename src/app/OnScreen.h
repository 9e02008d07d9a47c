#pragma once

#include <string_view>

#include "platform/canvas/RectTransform.h"

namespace rf {

class ScrollView;
class UIButton;

/// What a player sees of the interface: where a control is and whether a finger or the cursor could press it now.
/// Positions are screen pixels from the bottom left, as the input's.
namespace OnScreen {

/// True where the player's hand is a finger, false where it holds a mouse.
bool IsTouchScreen();

/// The rectangle of a control's object; null without a control.
RectTransform* RectOf(const Component* control);

/// True when `object` is `ancestor` or lies under it.
bool IsWithin(const SceneObject* object, const SceneObject* ancestor);

Vec2 Centre(const RectTransform& rect);

/// True when the topmost thing that takes the pointer at the control's centre is the control or a part of it, so
/// that nothing covers it, no clip hides it and its window is up, and no list that holds it still glides.
bool CanPress(const RectTransform& rect);

/// The scroll view above the control whose viewport does not show the control's centre, else null.
ScrollView* ScrolledAway(const RectTransform& rect);

/// Which way to turn the wheel so that the scroll view brings the control into sight: +1, -1, or 0 when it is seen.
float WheelTowards(const ScrollView& view, const RectTransform& rect);

/// The first button with this caption that a player could press now; null when none could be.
UIButton* ButtonCaptioned(std::string_view caption);

}  // namespace OnScreen

}  // namespace rf
