#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace rf {

class SceneObject;

/// One pointer (a finger, or the mouse) as the canvas follows it from press to release.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;  ///< Since the pointer's last event.
    Vec2 pressPosition;
    float scrollDelta = 0.0f;  ///< Wheel notches, positive away from the user.

    Ref<SceneObject> hit;      ///< What lies under the pointer now.
    Ref<SceneObject> pressed;  ///< What took the press: it gets the release, whatever happens in between.
    Ref<SceneObject> dragged;  ///< What takes the drag, once it has begun.
    bool dragging = false;
    bool eligibleForClick = false;

    /// A handler of the potential drag may clear it, so that the drag begins at once.
    bool useDragThreshold = true;
};

// The handlers that a component implements to hear the pointer. An event goes to the first object, from the one
// hit upwards, that has a handler of its kind, and reaches every such handler on it.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

/// Reaches the object that took the press, also when it was hidden meanwhile or the window lost focus.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

/// A press and a release on the same object, with no drag between them.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

/// At the press, on what would take a drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

/// Focus: a press selects the nearest selectable object under it and deselects the one before.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace rf
