/*
 * Ties layer numbers 1 to 8 to their names; a lookup by one of these names depends on this having
 * run first.
 */
#include "content/GameLayers.h"

#include "platform/scene/Layers.h"

namespace rf {

void RegisterLayers() {
    Layers::Define(layer::player, "Player");
    Layers::Define(layer::viewmodel, "Viewmodel");
    Layers::Define(layer::water, "Water");
    Layers::Define(layer::debris, "Debris");
    Layers::Define(layer::projectile, "Projectile");
    Layers::Define(layer::vehicle, "Vehicle");
    Layers::Define(layer::ragdoll, "Ragdoll");
    Layers::Define(layer::ragdollSelfOff, "RagdollSelfOff");
}

}  // namespace rf
