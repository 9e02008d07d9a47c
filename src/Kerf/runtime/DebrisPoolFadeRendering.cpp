/*
 * Connects the fade manager's hooks to the platform's renderers and global shader keywords.
 */
#include "Kerf/runtime/DebrisPoolFadeManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

namespace rf {

DebrisPoolFadeManager::Rendering DebrisPoolFadeManager::RendererHooks() {
    Rendering hooks;
    hooks.isVisible = [](const Component& renderer) {
        const auto* const drawn = dynamic_cast<const Renderer*>(&renderer);
        // A component that is not a Renderer counts as visible, so FadeVisibleOnly does not keep
        // it from fading.
        return !drawn || drawn->IsVisible();
    };
    hooks.setShadowCasting = [](Component& renderer, bool castShadows) {
        if (auto* const drawn = dynamic_cast<Renderer*>(&renderer))
            drawn->shadowCasting = castShadows ? ShadowCasting::On : ShadowCasting::Off;
    };
    // The fade's values are the renderer's own, so pieces that share a material fade apart.
    hooks.setProperty = [](Component& renderer, std::string_view property, float value) {
        auto* const drawn = dynamic_cast<Renderer*>(&renderer);
        if (!drawn) return;
        PropertyBlock block;
        // Starting from the current block carries over what was written before; the start time,
        // for example, is still there when the duration is set.
        drawn->GetPropertyBlock(block);
        block.SetFloat(property, value);
        drawn->SetPropertyBlock(block);
    };
    hooks.setGlobalKeyword = [](std::string_view keyword, bool on) { Shader::SetKeyword(keyword, on); };
    return hooks;
}

}  // namespace rf
