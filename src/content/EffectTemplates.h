#pragma once

namespace rf {

/// The particle effects that the effect library names: impacts for each material, dust, blood, the explosion and the
/// muzzle flash. Registered as templates "Effects/<key>".
void RegisterEffectTemplates();

}  // namespace rf
