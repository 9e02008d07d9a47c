#pragma once

#include "platform/canvas/Graphic.h"

namespace rf {

/// Clips everything below it to its rectangle. Clips nest, each inside the one above it.
class RectClip final : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Shows what lies below it only where the graphic on its own object draws, through the stencil. The graphic is
/// drawn with its own material, so a shader can cut the shape; `showGraphic` also draws it in colour.
class StencilMask final : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    bool ShowsGraphic() const { return _showGraphic; }
    void SetShowGraphic(bool show);

private:
    void OnEnable() override;
    void OnDisable() override;

    bool _showGraphic = true;
};

}  // namespace rf
