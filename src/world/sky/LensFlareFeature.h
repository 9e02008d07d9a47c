#pragma once

#include "platform/render/RenderFeature.h"

namespace rf {

/// Draws each enabled lens flare over the picture, before post-processing: a glow about the light's source and a
/// row of ghosts through the middle of the screen. A source off the screen, behind the camera or behind anything
/// drawn shows none, and under water there is none at all: the lens is in the sea, not in the air.
class LensFlareFeature final : public RenderFeature {
public:
    LensFlareFeature() { event = RenderEvent::BeforePostProcess; }

    void Create() override;
    void Execute(RenderContext& context) override;

    /// How many flares have been drawn since the feature was made, for tests.
    int DrawnFlares() const { return _drawn; }

private:
    MaterialPtr _material;
    int _drawn = 0;
};

}  // namespace rf
