/*
 * Turns pointer events and the mouse wheel into calls on the handlers of the object under the
 * pointer or of its ancestors. Process takes the events in order and passes each to Press, Move or
 * Release with the state kept for that pointer id. These first call Locate, which refreshes the
 * position, the hit and the hover, and then deliver presses, drags and clicks through Send. What a
 * press chose as pressed and dragged stays in the state until the release, while the selection is
 * one for all pointers.
 */
#include "platform/canvas/EventSystem.h"

#include <map>

#include "platform/canvas/Graphic.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// Running leaves out components that are inactive or disabled. EvenHidden includes them, for the
// calls that close something (deselect, pointer up, end of drag), so that a handler hidden halfway
// still hears the end.
enum class Reach : bool { Running, EvenHidden };

struct PointerState {
    PointerEventData data;
    std::vector<Ref<SceneObject>> hovered;  ///< The object under the pointer and its ancestors.
    // Set from Press to Release; without it Move only updates the hover, as for a mouse with no
    // button held.
    bool down = false;
};

struct Routing {
    // A map keeps references to its other entries valid when one is added or erased, and Process
    // holds such a reference while handlers run.
    std::map<int, PointerState> pointers;
    Ref<SceneObject> selected;
};

Static<Routing> routing;

template <class Handler>
std::vector<Ref<Component>> HandlersOn(const SceneObject& object, Reach reach) {
    // The handles are gathered before any handler is called, so a handler may add or remove
    // components without disturbing the loop in Send.
    std::vector<Ref<Component>> handlers;
    for (Component* component : object.GetAll<Component>()) {
        if (reach == Reach::Running && !component->IsActiveAndEnabled()) continue;
        if (dynamic_cast<Handler*>(component)) handlers.emplace_back(component);
    }
    return handlers;
}

// Climbs from the object itself to the root and stops at the first with a running handler of this
// kind; null when there is none.
template <class Handler>
SceneObject* HandlerObject(SceneObject* from) {
    for (SceneObject* at = from; at; at = at->Parent()) {
        if (!HandlersOn<Handler>(*at, Reach::Running).empty()) return at;
    }
    return nullptr;
}

/// Calls every handler of the kind on the object; those that an earlier one destroyed are skipped.
template <class Handler, class Call>
void Send(SceneObject* object, const Call& call, Reach reach = Reach::Running) {
    // Callers pass the result of a search straight in, so null simply means that nobody listens.
    if (!object) return;
    for (const Ref<Component>& component : HandlersOn<Handler>(*object, reach)) {
        if (Component* alive = component) Log::Guarded("EventSystem", [&] { call(dynamic_cast<Handler&>(*alive)); });
    }
}

// Only the nearest object with a handler hears the call; its ancestors do not, even if they handle
// the same kind. Press uses the null result to look for a click handler instead.
template <class Handler, class Call>
SceneObject* Bubble(SceneObject* from, const Call& call) {
    SceneObject* target = HandlerObject<Handler>(from);
    Send<Handler>(target, call);
    return target;
}

/// What takes a drag: the nearest object that hears any part of one, so that a swipe needs no per-move handler.
SceneObject* DragObject(SceneObject* from) {
    for (SceneObject* at = from; at; at = at->Parent()) {
        // Any one of the three is enough: an object that hears only the end of a drag takes it
        // from a scroll view further up that hears all of it.
        if (!HandlersOn<IDragHandler>(*at, Reach::Running).empty() ||
            !HandlersOn<IBeginDragHandler>(*at, Reach::Running).empty() ||
            !HandlersOn<IEndDragHandler>(*at, Reach::Running).empty()) {
            return at;
        }
    }
    return nullptr;
}

SceneObject* HitObject(const Vec2& point) {
    Graphic* graphic = EventSystem::Raycast(point);
    return graphic ? &graphic->Owner() : nullptr;
}

// Compares the old chain of hovered objects with the new one and tells only those that differ,
// exits before enters. Moving from button A to button B in panel P turns {A, P} into {B, P}: A
// hears the exit, B the enter, P nothing. A null hit gives an empty chain, so all that was hovered
// is left.
void UpdateHover(PointerState& state, SceneObject* hit) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* at = hit; at; at = at->Parent()) chain.emplace_back(at);
    const auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& object) {
        return std::ranges::find(list, object) != list.end();
    };
    const std::vector<Ref<SceneObject>> before = std::exchange(state.hovered, chain);
    for (const Ref<SceneObject>& left : before) {
        if (!contains(chain, left)) Send<IPointerExitHandler>(left, [&](auto& h) { h.OnPointerExit(state.data); });
    }
    for (const Ref<SceneObject>& entered : chain) {
        if (!contains(before, entered)) {
            Send<IPointerEnterHandler>(entered, [&](auto& h) { h.OnPointerEnter(state.data); });
        }
    }
}

// Null clears the selection, as a press on nothing selectable does. The new selection is stored
// before either handler runs, so OnDeselect already sees it through Selected().
void Select(SceneObject* object) {
    if (routing->selected.Get() == object) return;
    SceneObject* before = std::exchange(routing->selected, object);
    Send<ISelectHandler>(
        before, [](ISelectHandler& h) { h.OnDeselect(); }, Reach::EvenHidden);
    Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void Locate(PointerState& state, const Vec2& position) {
    // The delta needs the old position, so it comes before the overwrite; the hover comes last
    // because its handlers receive this data.
    state.data.delta = position - state.data.position;
    state.data.position = position;
    state.data.hit = HitObject(position);
    UpdateHover(state, state.data.hit);
}

void Press(PointerState& state, const Vec2& position) {
    PointerEventData& data = state.data;
    // Setting the position here makes the delta in Locate come out as zero, instead of a jump from
    // where the pointer was last seen.
    data.position = data.pressPosition = position;
    data.delta = {};
    data.dragging = false;
    data.eligibleForClick = true;
    // Restored at each press, before OnInitializePotentialDrag goes out. When it is false, Move
    // begins the drag at the next move, however short.
    data.useDragThreshold = true;
    state.down = true;
    Locate(state, position);
    // Each step reads the hit afresh through its handle, since a handler may have destroyed it.
    Select(HandlerObject<ISelectHandler>(data.hit));
    SceneObject* pressed = Bubble<IPointerDownHandler>(data.hit, [&](auto& h) { h.OnPointerDown(data); });
    // With no pointer-down handler, the nearest click handler counts as pressed, so an object that
    // handles clicks alone can still be clicked.
    data.pressed =
        pressed ? Ref<SceneObject>(pressed) : Ref<SceneObject>(HandlerObject<IPointerClickHandler>(data.hit));
    // Chosen once per press: the drag stays with this object even when the pointer leaves it.
    data.dragged = DragObject(data.hit);
    Send<IInitializePotentialDragHandler>(data.dragged, [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void Move(PointerState& state, const Vec2& position) {
    PointerEventData& data = state.data;
    Locate(state, position);
    if (!state.down || !data.dragged) return;
    // The distance is measured from the press, not from the last move. After a press at (100,
    // 100), (106, 100) is 6 away and does nothing, while (106, 108) is exactly 10 away and begins
    // the drag.
    if (!data.dragging &&
        (!data.useDragThreshold || Distance(data.pressPosition, data.position) >= EventSystem::dragThreshold)) {
        Send<IBeginDragHandler>(data.dragged, [&](auto& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // What drags is not what was pressed (a scroll view around a button): the press ends without a click.
        if (data.pressed != data.dragged) {
            Send<IPointerUpHandler>(
                data.pressed, [&](auto& h) { h.OnPointerUp(data); }, Reach::EvenHidden);
            data.eligibleForClick = false;
            // Cleared so that Release finds nothing pressed and sends no second pointer up.
            data.pressed = nullptr;
        }
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (data.dragging) Send<IDragHandler>(data.dragged, [&](auto& h) { h.OnDrag(data); });
}

// Sends pointer up, then the click, then the end of the drag. The dragging flag is cleared only
// afterwards, so the handlers of all three can still see that a drag was under way.
void Release(int id, PointerState& state, const Vec2& position, bool cancelled) {
    PointerEventData& data = state.data;
    Locate(state, position);
    SceneObject* pressed = data.pressed;
    Send<IPointerUpHandler>(
        pressed, [&](auto& h) { h.OnPointerUp(data); }, Reach::EvenHidden);
    // The search starts from the object now under the pointer, so pressing a button's label and
    // releasing on its icon still clicks the button. An object that took the press without
    // handling clicks gives none, not even to a clickable parent.
    const bool onPressed = pressed && HandlerObject<IPointerClickHandler>(data.hit) == pressed;
    if (!cancelled && data.eligibleForClick && onPressed) {
        Send<IPointerClickHandler>(pressed, [&](auto& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        Send<IEndDragHandler>(
            data.dragged, [&](auto& h) { h.OnEndDrag(data); }, Reach::EvenHidden);
    data.pressed = data.dragged = nullptr;
    data.dragging = false;
    state.down = false;
    // A lifted finger is nowhere; the free mouse still hovers.
    if (id != Input::mousePointerId || Application::Device().isTouchDevice || cancelled) {
        UpdateHover(state, nullptr);
        // Erasing destroys the state that this function refers to, so it has to be the last step,
        // after the exits are sent.
        routing->pointers.erase(id);
    }
}

void Scroll(float notches) {
    // Creates the mouse's entry if no pointer event has done so yet, hence the id set below.
    PointerState& mouse = routing->pointers[Input::mousePointerId];
    mouse.data.pointerId = Input::mousePointerId;
    mouse.data.scrollDelta = notches;
    Bubble<IScrollHandler>(HitObject(Input::MousePosition()), [&](auto& h) { h.OnScroll(mouse.data); });
    // The data outlives this call, so the notches are cleared lest later events carry them.
    mouse.data.scrollDelta = 0.0f;
}

}  // namespace

namespace EventSystem {

bool IsPointerOverCanvas(int pointerId) {
    // A captured cursor moves the view and points at nothing: its last place may be a window's that has closed.
    if (pointerId == Input::mousePointerId && Input::IsCursorCaptured()) return false;
    const PointerEventData* pointer = Pointer(pointerId);
    return pointer && pointer->hit;
}

// Looks up without creating an entry. The result points into the stored state and is valid only
// until the pointer's release erases it, so ask again rather than keep it.
const PointerEventData* Pointer(int pointerId) {
    const auto found = routing->pointers.find(pointerId);
    return found == routing->pointers.end() ? nullptr : &found->second.data;
}

SceneObject* Selected() {
    return routing->selected;
}

void SetSelected(SceneObject* object) {
    Select(object);
}

void Process() {
    for (const TouchEvent& event : Input::PointerEvents()) {
        // The first event of an id creates its state; a press and a release within one frame are
        // handled one after the other.
        PointerState& state = routing->pointers[event.id];
        state.data.pointerId = event.id;
        switch (event.phase) {
            case TouchPhase::Began: Press(state, event.position); break;
            case TouchPhase::Moved: Move(state, event.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: Release(event.id, state, event.position, false); break;
            case TouchPhase::Cancelled: Release(event.id, state, event.position, true); break;
        }
    }
    if (Input::Wheel() != 0.0f && !Input::IsCursorCaptured()) Scroll(Input::Wheel());
}

}  // namespace EventSystem

}  // namespace rf
