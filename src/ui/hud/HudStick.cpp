/*
 * Copies the owner's current screen rectangle into the look area on each update, skipping when
 * either is missing.
 */
#include "ui/hud/HudStick.h"

#include "platform/canvas/RectTransform.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void HudLookZone::OnUpdate() {
    const RectTransform* const rect = Owner().Get<RectTransform>();
    if (TouchLookArea* const area = lookArea; area && rect) area->zone = rect->ScreenRect();
}

}  // namespace rf
