#pragma once

#include "platform/render/RenderFeature.h"

namespace rf {

/// Distance fog over the whole opaque picture, after the sky, in the scene's fog colour. How thick it is comes from
/// the volumes' FullScreenFog; it thickens towards the camera's far plane, so that the view distance fades out.
class FullScreenFogRendererFeature final : public RenderFeature {
public:
    FullScreenFogRendererFeature() { event = RenderEvent::AfterSky; }

    /// The pipeline's fog feature, added after the others unless one is there already.
    static FullScreenFogRendererFeature& Install();

    void Create() override;
    void Execute(RenderContext& context) override;

private:
    MaterialPtr _material;
};

}  // namespace rf
