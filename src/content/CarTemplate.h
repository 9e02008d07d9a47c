#pragma once

#include "platform/scene/Template.h"

namespace rf {

/// The drivable car: about 800 kg on four ray wheels, front-steered and rear-driven, parked with its brakes on.
/// Its camera orbits it while it is driven; its exit point is by the driver's door.
void BuildCar(SceneObject& root);

}  // namespace rf
