#pragma once

#include "platform/render/RenderFeature.h"

namespace rf {

/// Draws each enabled lens flare over the picture, before post-processing: a glow about the light's source and a
/// row of ghosts through the middle of the screen. A source off the screen, behind the camera or behind anything
/// drawn shows none.
class LensFlareFeature final : public RenderFeature {
public:
    LensFlareFeature() { event = RenderEvent::BeforePostProcess; }

    void Create() override;
    void Execute(RenderContext& context) override;

private:
    MaterialPtr _material;
};

}  // namespace rf
