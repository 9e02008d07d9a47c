#pragma once

#include "platform/render/RenderFeature.h"
#include "world/water/UnderwaterVolume.h"

namespace rf {

/// Tints and wavily distorts the whole picture of a camera whose volume stack holds an active UnderwaterVolume, in
/// one full-screen pass after the transparent geometry and a copy back. The graphics settings switch it per preset.
class UnderwaterRenderFeature final : public RenderFeature {
public:
    struct Settings {
        /// Assign Hidden/Rubblefield/UnderwaterEffect shader, or leave null for auto-find.
        ShaderPtr underwaterShader;
    };

    /// The values copied from the volume, written into the material before drawing.
    class UnderwaterPass {
    public:
        static constexpr int k_ApplyPass = 0;
        static constexpr int k_CopyPass = 1;

        explicit UnderwaterPass(MaterialPtr material) : m_Material(std::move(material)) {}

        void Setup(const UnderwaterVolume& volume);
        void Execute(RenderContext& context);

        Color m_TintColor{0.25f, 0.65f, 0.8f, 1.0f};
        float m_TintStrength = 0.0f;
        float m_DistortionAmount = 0.0f;
        float m_DistortionSpeed = 1.0f;

    private:
        void WriteMaterial();

        MaterialPtr m_Material;
    };

    Settings settings;

    UnderwaterRenderFeature() { event = RenderEvent::AfterTransparents; }

    /// The feature in the pipeline's pass list, added when it is not there yet.
    static UnderwaterRenderFeature& Install();

    void Create() override;
    void Execute(RenderContext& context) override;
    void Dispose() override;

    const MaterialPtr& GetMaterial() const { return m_Material; }
    /// Null before the feature is created.
    const UnderwaterPass* Pass() const { return m_Pass.get(); }
    /// The cameras' passes enqueued so far, for tests.
    int EnqueuedPasses() const { return _enqueued; }

private:
    MaterialPtr m_Material;
    std::unique_ptr<UnderwaterPass> m_Pass;
    int _enqueued = 0;
};

}  // namespace rf
