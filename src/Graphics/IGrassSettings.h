#pragma once

namespace rf {

/// What the graphics settings set on the scene's grass renderer, which implements it. The grass also follows the
/// graphics manager's OnPresetChanged for its density, shadows and passes.
class IGrassSettings {
public:
    virtual ~IGrassSettings() = default;
    /// Grass farther than this is not drawn.
    virtual void SetRenderDistance(float metres) = 0;
};

}  // namespace rf
