#pragma once

#include "platform/scene/Component.h"

namespace rf {

class SceneObject;

/// Fades, locks and hides a whole branch. Alpha multiplies down the branch; an alpha of 0 alone still takes the
/// pointer, which only `blocksRaycasts` stops. A group that ignores its parents starts the product afresh.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;
    bool IgnoresParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    /// Whether the groups on and above `object` allow interaction, each up to the first group that ignores its parents.
    static bool InteractableAt(const SceneObject& object);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Redraw() const;

    float _alpha = 1.0f;
    bool _ignoreParentGroups = false;
};

}  // namespace rf
