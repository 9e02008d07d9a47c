#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace rf {

class Camera;
class Label;
struct RaycastHit;

/// A probe for testing materials: press M to show for a while what the centre of the view hits, with its material
/// and the physical table's row for it.
class VoxelMaterialDebugger : public Component {
public:
    float maxDistance = 50;
    float displayDuration = 3;  ///< Seconds of game time.
    Ref<Camera> camera;

    /// The report on a hit, or on a miss. Asking for the sound keys counts as a sound request.
    static std::string Describe(const RaycastHit* hit);

    /// Shows a text for `displayDuration`.
    void ShowResult(std::string text);

    const std::string& ShownText() const { return _text; }

    void OnCreated() override;
    void OnUpdate() override;
    void OnDebugDraw() override;
    void OnDestroy() override;

private:
    void Probe();
    void ShowOverlay(bool shown);

    std::string _text;
    float _showUntil = 0;
    Vec2 _screenCentre{0.0f};
    Int2 _centreFor{-1, -1};
    Ref<SceneObject> _overlay;
    Ref<Label> _label;
};

}  // namespace rf
