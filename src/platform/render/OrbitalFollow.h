#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace rf {

/// One value of a camera rig, held in its range: clamped, or wrapped round for an angle that circles.
struct RigAxis {
    float value = 0.0f;
    float min = -180.0f;
    float max = 180.0f;
    bool wrap = false;

    void Set(float newValue);
};

/// Poses its object on a sphere around a target point and looks at it, after the updates, so that it sees where
/// the target has moved to. The horizontal axis turns the view about the up axis (0 behind the target), the
/// vertical axis raises it in degrees, and the radial axis scales the distance.
class OrbitalFollow : public Component {
public:
    Ref<SceneObject> target;
    Vec3 targetOffset{0.0f, 1.0f, 0.0f};  ///< In the target's space.
    float radius = 6.0f;
    RigAxis horizontalAxis{0.0f, -180.0f, 180.0f, true};
    RigAxis verticalAxis{15.0f, -10.0f, 60.0f, false};
    RigAxis radialAxis{1.0f, 0.5f, 2.0f, false};
    bool followTargetHeading = true;  ///< Horizontal 0 stays behind the target as it turns.

    /// Poses the object now; nothing without a target.
    void Place();

    void OnAfterUpdate() override { Place(); }
};

/// Which axis of the orbit an input drives.
enum class OrbitAxis : uint8_t { Horizontal, Vertical, Radial };

/// Drives the orbit on the same object from input axes, each scaled by its gain, per second.
class InputAxisController : public Component {
public:
    struct AxisInput {
        std::string axisName;  ///< An input axis, such as "Mouse X".
        float gain = 1.0f;
    };
    struct Controller {
        std::string name;
        OrbitAxis axis = OrbitAxis::Horizontal;
        std::optional<AxisInput> input;  ///< Empty: the axis is left alone.
    };

    std::vector<Controller> controllers{
        {"Look Orbit X", OrbitAxis::Horizontal, AxisInput{"Mouse X", 200.0f}},
        {"Look Orbit Y", OrbitAxis::Vertical, AxisInput{"Mouse Y", -120.0f}},
        {"Orbit Scale", OrbitAxis::Radial, AxisInput{"Mouse ScrollWheel", -1.0f}},
    };

    void OnUpdate() override;
};

}  // namespace rf
