#pragma once

#include "platform/scene/SceneObject.h"

namespace rf::LayerUtils {

/// The target and all below it, depth first, inactive ones too. A missing target does nothing.
inline void SetLayerRecursively(SceneObject* target, int layer) {
    if (target) target->SetLayerRecursively(layer);
}

}  // namespace rf::LayerUtils
