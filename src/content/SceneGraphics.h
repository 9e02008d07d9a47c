#pragma once

namespace rf {

class Camera;
class GraphicsManager;
class GrassManager;
class IGrassSettings;

/// What every scene with a world view carries for its looks: the fog pass, the global post-processing volume, the
/// graphics manager over the shipped presets and the applier that hands it the user's settings. `grass` may be null.
GraphicsManager& AddSceneGraphics(Camera& camera, IGrassSettings* grass = nullptr);

/// The scene's grass over the shipped settings, culled on the graphics processor. Add it before the graphics, whose
/// settings turn it up or down as soon as they start, and hand it their manager.
GrassManager& AddGrass();

}  // namespace rf
