#pragma once

namespace rf {

class SceneReferences;

/// "physgun", "toolgun" and the tool gun's placed crate, "toolgun_crate".
void RegisterToolTemplates();

/// The HUD label that shows the tool gun's mode, at the bottom of the screen, hidden until a tool gun shows it.
void BuildToolModeLabel(SceneReferences& references);

}  // namespace rf
