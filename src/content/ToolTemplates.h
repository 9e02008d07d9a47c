#pragma once

namespace rf {

/// "physgun", "toolgun" and the tool gun's placed crate, "toolgun_crate".
void RegisterToolTemplates();

}  // namespace rf
