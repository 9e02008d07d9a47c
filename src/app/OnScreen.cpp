/*
 * Works out from rectangles, the scene tree and a raycast whether a control can be pressed now,
 * and which way to scroll when it is out of sight. A control is judged by its centre alone.
 * Nothing is kept between calls, so an answer holds only until the interface moves.
 */
#include "app/OnScreen.h"

#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/ScrollView.h"
#include "platform/core/Application.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/UIButton.h"

namespace rf::OnScreen {
namespace {

const RectTransform& Viewport(const ScrollView& view) {
    const RectTransform* const viewport = view.viewport;
    // Without a viewport of its own the view's object stands in, and that object must then have a
    // RectTransform.
    return viewport ? *viewport : *view.Owner().Get<RectTransform>();
}

/// A list that still glides after a flick moves what is on it from under the finger.
bool IsMoving(const RectTransform& rect) {
    for (const SceneObject* above = rect.Owner().Parent(); above; above = above->Parent()) {
        const ScrollView* const view = above->Get<ScrollView>();
        if (view && glm::length(view->Velocity()) > 5.0f) return true;
    }
    return false;
}

}  // namespace

bool IsTouchScreen() {
    return Application::Device().isTouchDevice;
}

RectTransform* RectOf(const Component* control) {
    return control ? control->Owner().Get<RectTransform>() : nullptr;
}

// Null on either side gives false.
bool IsWithin(const SceneObject* object, const SceneObject* ancestor) {
    for (; object; object = object->Parent()) {
        if (object == ancestor) return true;
    }
    return false;
}

Vec2 Centre(const RectTransform& rect) {
    return rect.ScreenRect().Center();
}

bool CanPress(const RectTransform& rect) {
    if (!rect.Owner().IsActive() || IsMoving(rect)) return false;
    // The hit is often a child, such as a caption, hence the walk up from it.
    const Graphic* const hit = EventSystem::Raycast(Centre(rect));
    return hit && IsWithin(&hit->Owner(), &rect.Owner());
}

ScrollView* ScrolledAway(const RectTransform& rect) {
    const Vec2 centre = Centre(rect);
    // Goes outwards, so the innermost view that hides the centre comes first; with nested lists,
    // ask again after scrolling it.
    for (SceneObject* above = rect.Owner().Parent(); above; above = above->Parent()) {
        ScrollView* const view = above->Get<ScrollView>();
        if (view && !Viewport(*view).ContainsScreenPoint(centre)) return view;
    }
    return nullptr;
}

// Looks at height only: with a viewport from 100 to 500, a centre at 620 gives 1, at 40 gives -1
// and at 300 gives 0.
float WheelTowards(const ScrollView& view, const RectTransform& rect) {
    const Rect shown = Viewport(view).ScreenRect();
    const float y = Centre(rect).y;
    // Turning the wheel away from the player shows what lies above.
    if (y > shown.max.y) return 1.0f;
    return y < shown.min.y ? -1.0f : 0.0f;
}

UIButton* ButtonCaptioned(std::string_view caption) {
    for (UIButton* button : SceneObject::FindAll<UIButton>()) {
        const Label* const label = button->_label;
        const RectTransform* const rect = button->Owner().Get<RectTransform>();
        if (label && label->Text() == caption && rect && CanPress(*rect)) return button;
    }
    return nullptr;
}

}  // namespace rf::OnScreen
