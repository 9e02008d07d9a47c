#pragma once

namespace rf {

/// Makes the game known to a fresh engine: layers, templates, the project's services, and the scenes.
void RegisterContent();

}  // namespace rf
