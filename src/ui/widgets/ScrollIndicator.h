#pragma once

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollView.h"

namespace rf {

/// A thin bar beside a vertical scroll view that shows how much of its content is in view, and where: it tells that
/// there is more below, where a page of tiles would otherwise seem to end at its edge. Hidden while all of it fits.
class ScrollIndicator final : public Component {
public:
    Ref<ScrollView> scroll;
    /// The bar, a child of this component's rectangle, the track; its anchors are set here.
    Ref<RectTransform> bar;

protected:
    void OnUpdate() override;
};

/// Adds to `parent` a track along its right edge, as high as the parent less a gap at each end, with the bar of
/// `scroll` in it; place the track anew where the view is inset.
RectTransform& AddScrollBar(SceneObject& parent, ScrollView& scroll);

}  // namespace rf
