#pragma once

#include <memory>
#include <optional>

#include "platform/render/RenderFeature.h"

namespace rf {

/// The sky-view table: the colour of the clear sky in every direction around the viewer, for the sun where the sky
/// shows it, rendered first in every camera's frame from the baked transmittance and multiple-scattering tables and
/// published as "_skyViewLut" for the sky shader. Its 192 × 100 texels cost far less than scattering per pixel.
class AtmosphereRenderFeature final : public RenderFeature {
public:
    static constexpr int lutWidth = 192;
    static constexpr int lutHeight = 100;

    /// Wraps the authored textures, keeps the table and draws it.
    class CustomRenderPass {
    public:
        MaterialPtr skyViewLutMaterial;
        TexturePtr m_transmittanceLut;
        TexturePtr m_multiScatteringLut;

        /// Wraps each authored texture that is set, again when it was replaced; makes the table once.
        void RefreshHandles();
        void Execute(RenderContext& context);
        void Dispose();

        const TexturePtr& TransmittanceHandle() const { return m_TransmittanceRTHandle; }
        const RenderTexturePtr& SkyViewLut() const { return m_SkyViewLutHandle; }

    private:
        TexturePtr m_TransmittanceRTHandle;
        TexturePtr m_MultiScatteringRTHandle;
        RenderTexturePtr m_SkyViewLutHandle;

        /// What the table was last drawn from: it is drawn again only when one of these changes.
        struct Inputs {
            Vec4 sunAstronomical;
            Vec4 sunLight;
            const Texture* transmittance = nullptr;
            const Texture* multiScattering = nullptr;
            const Material* material = nullptr;
            bool operator==(const Inputs&) const = default;
        };
        std::optional<Inputs> m_drawnFrom;
    };

    MaterialPtr skyViewLutMaterial;   ///< Renders the table; nothing is drawn into it without one.
    TexturePtr m_transmittanceLut;    ///< May be empty.
    TexturePtr m_multiScatteringLut;  ///< May be empty.

    AtmosphereRenderFeature() { event = RenderEvent::BeforeRendering; }

    /// The feature with the baked tables and the table's own material, first in the pipeline's pass list unless one
    /// is there already. What a scene with this sky calls in its set-up.
    static AtmosphereRenderFeature& Install();

    void Create() override;
    void Execute(RenderContext& context) override;
    void Dispose() override;

    const CustomRenderPass& Pass() const { return m_ScriptablePass; }

private:
    CustomRenderPass m_ScriptablePass;
};

}  // namespace rf
