/*
 * Sizes and places a thumb each frame from the share of the content that the view shows;
 * AddScrollBar builds the track and thumb and connects them.
 */
#include "ui/widgets/ScrollIndicator.h"

#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"
#include "ui/UITheme.h"

namespace rf {

void ScrollIndicator::OnUpdate() {
    const ScrollView* const view = scroll;
    RectTransform* const thumb = bar;
    if (!view || !thumb) return;
    const float shown = view->ShownShare().y;
    // The tolerance keeps rounding from showing a bar for content that fits.
    const bool overflows = shown < 0.999f;
    if (thumb->Owner().IsActiveSelf() != overflows) thumb->Owner().SetActive(overflows);
    if (!overflows) return;
    // At 1 the view shows the top of the content, and the bar stands at the top of its track.
    const float bottom = (1.0f - shown) * Clamp01(view->NormalizedPosition().y);
    // With a quarter shown at position 1, the thumb spans 0.75 to 1.
    thumb->SetAnchors({0.0f, bottom}, {1.0f, bottom + shown});
}

RectTransform& AddScrollBar(SceneObject& parent, ScrollView& scroll) {
    constexpr float width = 6.0f;
    RectTransform& track = UITheme::Child(parent, "ScrollBar");
    track.SetAnchors({1, 0}, {1, 1});
    track.SetPivot({1, 0.5f});
    track.SetSizeDelta({width, -2 * UITheme::gap});
    RectTransform& thumb = UITheme::Child(track.Owner(), "Thumb");
    thumb.SetSizeDelta({0, 0});
    UITheme::Fill(thumb.Owner(), UITheme::dimText).raycastTarget = false;
    // Sits on the track, so hiding the thumb does not deactivate the indicator's own object.
    track.Owner().AddWith<ScrollIndicator>([&](ScrollIndicator& indicator) {
        indicator.scroll = scroll;
        indicator.bar = thumb;
    });
    return track;
}

}  // namespace rf
