/*
 * Steps the held tool gun on a click and matches a backdrop's alpha to its label. Each click
 * follows the injected scene references to the current tool afresh, so changing tools needs no
 * rewiring.
 */
#include "ui/hud/HudToolGunButton.h"

#include "foundation/composition/SceneReferences.h"
#include "gameplay/tools/PlayerToolController.h"
#include "gameplay/tools/ToolGun.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/injection/Container.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/UIButton.h"

namespace rf {

void HudToolGunButton::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
}

void HudToolGunButton::OnStart() {
    if (UIButton* const own = button) own->OnClick.Subscribe(this, [this] { Step(); });
}

void HudToolGunButton::OnDestroy() {
    if (UIButton* const own = button) own->OnClick.UnsubscribeAll(this);
}

// A missing reference, or a current tool of another type, leaves gun null and the click without
// effect.
void HudToolGunButton::Step() const {
    const SceneReferences* const references = _sceneReferences;
    const PlayerToolController* const tools = references ? references->PlayerToolController.Get() : nullptr;
    auto* const gun = tools ? dynamic_cast<ToolGun*>(tools->CurrentTool()) : nullptr;
    if (!gun) return;
    if (direction > 0) {
        gun->CycleNext();
    } else {
        gun->CyclePrev();
    }
}

// Only the alpha changes, while this object stays active. An unset label counts as hidden and
// gives 0.
void HudLabelBackdrop::OnAfterUpdate() {
    const SceneObject* const shown = label;
    if (CanvasGroup* const group = Owner().Get<CanvasGroup>())
        group->SetAlpha(shown && shown->IsActiveSelf() ? 1.0f : 0.0f);
}

}  // namespace rf
