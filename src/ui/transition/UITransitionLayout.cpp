/*
 * Assembles the transition's objects in code: a canvas root, the stretched wipe, the loading
 * blocks with a group to fade them, and last the UITransition that drives both.
 */
#include "ui/transition/UITransitionLayout.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "ui/UITheme.h"
#include "ui/effects/VoxelLoadingIndicator.h"
#include "ui/effects/VoxelTransition.h"
#include "ui/transition/UITransition.h"

namespace rf {

UITransition& BuildTransition() {
    SceneObject& root = SceneObject::Create("Transition");
    root.AddWith<Canvas>([](Canvas& canvas) { canvas.sortOrder = 100; });
    RectTransform& wipe = UITheme::Child(root, "Wipe");
    wipe.Stretch();
    VoxelTransition& blocks = wipe.Owner().AddWith<VoxelTransition>([](VoxelTransition& transition) {
        transition.blockColor = {0.05f, 0.055f, 0.07f, 1.0f};
        transition.direction = VoxelTransition::Direction::DiagonalTLBR;
    });
    RectTransform& loader = UITheme::Child(root, "Loading");
    // Anchor and pivot share the lower right corner, so the offset runs from corner to corner:
    // negative x and positive y move the blocks inward.
    loader.SetAnchors({1, 0}, {1, 0});
    loader.SetPivot({1, 0});
    loader.SetAnchoredPosition({-UITheme::margin * 2, UITheme::margin * 2});
    loader.SetSizeDelta({96, 96});
    loader.Owner().Add<VoxelLoadingIndicator>();
    CanvasGroup& icon = loader.Owner().Add<CanvasGroup>();
    // Added last because it refers to both parts, which its OnCreated hides.
    return root.AddWith<UITransition>([&](UITransition& transition) {
        transition._voxelTransition = &blocks;
        transition._loadingIcon = &icon;
    });
}

}  // namespace rf
