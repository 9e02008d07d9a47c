#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Static.h"
#include "platform/scene/RunSingleton.h"

namespace rf {

class BoxObj;
class KerfOneDebris;

/// Fades pieces out before they go back to their pools: detaches them from physics, turns a global shader keyword on
/// and writes the fade's start, duration and seed into the renderer's own values. At most MaxConcurrentFades run;
/// a piece that cannot fade returns at once.
class DebrisPoolFadeManager : public RunSingleton<DebrisPoolFadeManager> {
public:
    static constexpr std::string_view ObjectName = "[DebrisPoolFadeManager]";
    static inline Static<bool> Enabled{true};
    static inline Static<float> FadeDuration{0.16f};
    static inline Static<int> MaxConcurrentFades{48};
    static inline Static<bool> FadeVisibleOnly{true};
    static constexpr std::string_view PoolFadeKeyword = "_POOL_FADE_ON";
    static constexpr std::string_view PoolFadeStartTimeId = "_PoolFadeStartTime";
    static constexpr std::string_view PoolFadeDurationId = "_PoolFadeDuration";
    static constexpr std::string_view PoolFadeSeedId = "_PoolFadeSeed";

    /// How the fade reaches the renderers and the keyword: through the platform's renderers and shader globals,
    /// unless a test puts something else in. Without a hook a renderer counts as visible, and what is written goes
    /// nowhere.
    struct Rendering {
        std::function<bool(const Component& renderer)> isVisible;
        std::function<void(Component& renderer, bool castShadows)> setShadowCasting;
        std::function<void(Component& renderer, std::string_view property, float value)> setProperty;
        std::function<void(std::string_view keyword, bool on)> setGlobalKeyword;
    };
    static Rendering RendererHooks();
    static inline Static<Rendering> rendering{RendererHooks()};

    enum class FadeKind : int32_t { BoxObj = 0, OneDebris = 1 };
    struct FadeEntry {
        FadeKind Kind = FadeKind::BoxObj;
        Ref<rf::BoxObj> Box;
        Ref<KerfOneDebris> OneDebris;
        Ref<Component> Renderer;
        float EndTime = 0;
        int32_t UniqueId = -1;  ///< The piece's life when the fade began: a piece reused since is left alone.
    };

    static void ReturnToPool(BoxObj* box);
    static void ReturnToPool(KerfOneDebris* debris);

    /// Switches a piece's shadows through the rendering hooks; nothing for no renderer.
    static void SetShadowCasting(Component* renderer, bool on);
    /// Zeroes the three fade values of a renderer.
    static void ClearFade(Component& renderer);
    /// Enables the renderer, casts shadows when the manager says debris does, and clears its fade when asked.
    static void ResetRendererState(Component* renderer, bool clearFade);

    const std::vector<FadeEntry>& Entries() const { return _entries; }

    void OnCreated() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    bool CanFade(const Component* renderer) const;
    bool TryBeginFade(BoxObj& box);
    bool TryBeginFade(KerfOneDebris& debris);
    void Complete(const FadeEntry& entry);
    static void BeginRendererFade(Component& renderer, int32_t seed);
    static void SetPoolFadeKeyword(bool on);

    std::vector<FadeEntry> _entries;

    static inline Static<bool> keywordEnabled{false};
};

}  // namespace rf
