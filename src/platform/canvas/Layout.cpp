/*
 * Gives layouts their common ground: what an element asks for on one axis, which children take
 * part, and how an alignment divides free room. ElementSizes merges the requests of the enabled
 * graphics and controllers before a LayoutElement overrides them. Changed overrides and switched
 * controllers mark the rectangle's layout stale.
 */
#include "platform/canvas/Layout.h"

#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

LayoutSizes Larger(const LayoutSizes& a, const LayoutSizes& b) {
    return {std::max(a.min, b.min), std::max(a.preferred, b.preferred), std::max(a.flexible, b.flexible)};
}

// LayoutElement does not require a RectTransform, so an object without one is passed over.
void MarkStale(const Component& component) {
    if (const auto* rect = component.Owner().Get<RectTransform>()) rect->MarkLayoutStale();
}

}  // namespace

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore == _ignoreLayout) return;
    _ignoreLayout = ignore;
    Changed();
}

void LayoutElement::SetMin(const Vec2& size) {
    _min = size;
    Changed();
}

void LayoutElement::SetPreferred(const Vec2& size) {
    _preferred = size;
    Changed();
}

void LayoutElement::SetFlexible(const Vec2& weight) {
    _flexible = weight;
    Changed();
}

void LayoutElement::Changed() const {
    MarkStale(*this);
}

// Zero is a real override; only negative values keep the incoming size. A minimum of (-1, 40) thus
// changes the height alone.
LayoutSizes LayoutElement::Override(int axis, LayoutSizes sizes) const {
    if (_min[axis] >= 0.0f) sizes.min = _min[axis];
    if (_preferred[axis] >= 0.0f) sizes.preferred = _preferred[axis];
    if (_flexible[axis] >= 0.0f) sizes.flexible = _flexible[axis];
    return sizes;
}

std::optional<LayoutSizes> LayoutController::Sizes(int) const {
    return std::nullopt;
}

RectTransform& LayoutController::Frame() const {
    return *Owner().Get<RectTransform>();
}

void LayoutController::OnEnable() {
    MarkStale(*this);
}

void LayoutController::OnDisable() {
    MarkStale(*this);
}

// Each field takes its own maximum: a graphic preferring 80 beside a group with minimum 50 and
// preferred 60 gives minimum 50, preferred 80.
LayoutSizes ElementSizes(const RectTransform& element, int axis) {
    LayoutSizes sizes;
    const SceneObject& object = element.Owner();
    for (const Graphic* graphic : object.GetAll<Graphic>()) {
        if (!graphic->IsEnabled()) continue;
        if (const std::optional<LayoutSizes> own = graphic->Layout(axis)) sizes = Larger(sizes, *own);
    }
    for (const LayoutController* controller : object.GetAll<LayoutController>()) {
        if (!controller->IsEnabled()) continue;
        if (const std::optional<LayoutSizes> own = controller->Sizes(axis)) sizes = Larger(sizes, *own);
    }
    if (const LayoutElement* element = object.Get<LayoutElement>(); element && element->IsEnabled()) {
        sizes = element->Override(axis, sizes);
    }
    // An override can lift the minimum above the preferred size; minimum 100 over preferred 60
    // makes both 100.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

std::vector<RectTransform*> LayoutChildren(const RectTransform& parent) {
    std::vector<RectTransform*> children;
    for (SceneObject* child : parent.Owner().Children()) {
        if (!child->IsActive()) continue;
        RectTransform* rect = child->Get<RectTransform>();
        const LayoutElement* element = child->Get<LayoutElement>();
        if (rect && !(element && element->IsEnabled() && element->IgnoresLayout())) children.push_back(rect);
    }
    return children;
}

// Relies on the enum's order, three to a row: LowerCenter is 7, so x gives 7 % 3 = 1, or 0.5, and
// y gives 7 / 3 = 2, or 1.
float AlignmentShare(ChildAlignment alignment, int axis) {
    const int index = static_cast<int>(alignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

}  // namespace rf
