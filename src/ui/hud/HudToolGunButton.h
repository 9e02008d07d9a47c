#pragma once

#include "platform/scene/Component.h"

namespace rf {

class SceneReferences;
class UIButton;

/// A touch button beside the tool gun's mode: a click steps the held tool gun to its next or previous mode, as the
/// keyboard's mode keys do.
class HudToolGunButton : public Component {
public:
    Ref<UIButton> button;
    int direction = 1;  ///< 1 for the next mode, -1 for the previous one.

    /// Nothing unless the active tool is a tool gun.
    void Step() const;

    void Inject(Container& container) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<SceneReferences> _sceneReferences;
};

/// The backdrop under the tool gun's mode: shown exactly while the mode's label is, which the tool gun switches on
/// and off by its object.
class HudLabelBackdrop : public Component {
public:
    Ref<SceneObject> label;

protected:
    void OnAfterUpdate() override;
};

}  // namespace rf
