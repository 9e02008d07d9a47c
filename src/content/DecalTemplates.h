#pragma once

namespace rf {

/// The bullet hole that the decal manager places: an empty root, posed on the surface with its forward leaving it,
/// and the projector inside. Registered as the template "Decals/bullet_hole".
void RegisterDecalTemplates();

}  // namespace rf
