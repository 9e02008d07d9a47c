#include "ui/widgets/ScrollIndicator.h"

#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void ScrollIndicator::OnUpdate() {
    const ScrollView* const view = scroll;
    RectTransform* const thumb = bar;
    if (!view || !thumb) return;
    const float shown = view->ShownShare().y;
    const bool overflows = shown < 0.999f;
    if (thumb->Owner().IsActiveSelf() != overflows) thumb->Owner().SetActive(overflows);
    if (!overflows) return;
    // At 1 the view shows the top of the content, and the bar stands at the top of its track.
    const float bottom = (1.0f - shown) * Clamp01(view->NormalizedPosition().y);
    thumb->SetAnchors({0.0f, bottom}, {1.0f, bottom + shown});
}

}  // namespace rf
