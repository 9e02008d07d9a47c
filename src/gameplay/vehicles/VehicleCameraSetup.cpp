#include "gameplay/vehicles/VehicleCameraSetup.h"

#include "foundation/input/InputService.h"
#include "foundation/settings/SettingsService.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/render/Camera.h"
#include "platform/render/OrbitalFollow.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void VehicleCameraSetup::Inject(Container& container) {
    _inputService = container.TryResolve<InputService>();
}

void VehicleCameraSetup::OnCreated() {
    _cam = Owner().Get<VirtualCamera>();
    _axisController = Owner().Get<InputAxisController>();
    _orbital = Owner().Get<OrbitalFollow>();
    if (InputAxisController* const controller = _axisController) controller->SetEnabled(false);
}

void VehicleCameraSetup::OnEnable() {
    if (SettingsService* const service = SettingsService::Instance()) service->Register(*this);
}

void VehicleCameraSetup::OnDisable() {
    if (SettingsService* const service = SettingsService::Instance()) service->Unregister(*this);
}

void VehicleCameraSetup::OnSettingsApplied(const SettingsData& settings) {
    // The graphics settings reach only the cameras there are when they are applied; a car spawned later sees as
    // far as they say from here, since it registers as its camera comes on.
    if (VirtualCamera* const camera = _cam) camera->lens.farClip = settings.renderDistance;
    InputAxisController* const controller = _axisController;
    if (!controller || controller->controllers.empty()) return;
    auto& axes = controller->controllers;
    if (!_baseGainsTaken) {
        for (const InputAxisController::Controller& axis : axes)
            _baseGains.push_back(axis.input ? axis.input->gain : 0.0f);
        _baseGainsTaken = true;
    }
    const float scale = settings.cameraSensitivity / ReferenceSensitivity;
    for (size_t i = 0; i < std::min(axes.size(), _baseGains.size()); ++i) {
        InputAxisController::Controller& axis = axes[i];
        // The zoom keeps its own speed: only look axes follow the sensitivity.
        if (!axis.input || axis.name.find("Scale") != std::string::npos) continue;
        axis.input->gain = _baseGains[i] * scale;
    }
}

void VehicleCameraSetup::OnUpdate() {
    OrbitalFollow* const orbit = _orbital;
    InputService* const service = _inputService;
    if (!orbit || !service) return;
    const Vec2 delta = service->Player().GetMouseDelta();
    const float dt = Time::Delta();
    orbit->horizontalAxis.Set(orbit->horizontalAxis.value + delta.x * horizontalSensitivity * dt);
    orbit->verticalAxis.Set(orbit->verticalAxis.value - delta.y * verticalSensitivity * dt);
}

}  // namespace rf
