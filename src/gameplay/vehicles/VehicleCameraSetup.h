#pragma once

#include <vector>

#include "foundation/settings/ISettingsApplier.h"
#include "platform/scene/Component.h"

namespace rf {

class InputAxisController;
class InputService;
class OrbitalFollow;
class VirtualCamera;

/// Turns the vehicle camera's orbit by the look input, and gives the rig the render distance and the look
/// sensitivity of the settings.
/// The rig's own input-axis controller is switched off: this moves the orbit itself.
class VehicleCameraSetup : public Component, public ISettingsApplier {
public:
    static constexpr float ReferenceSensitivity = 2.0f;

    float horizontalSensitivity = 180.0f;  ///< Degrees per second per unit of look input.
    float verticalSensitivity = 120.0f;

    void OnSettingsApplied(const SettingsData& settings) override;

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Ref<VirtualCamera> _cam;
    Ref<InputAxisController> _axisController;
    std::vector<float> _baseGains;
    bool _baseGainsTaken = false;
    Ref<InputService> _inputService;
    Ref<OrbitalFollow> _orbital;
};

}  // namespace rf
