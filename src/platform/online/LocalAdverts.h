#pragma once

#include <set>

#include "platform/online/AdvertSdk.h"
#include "platform/online/FallbackAdNetwork.h"

namespace rf {

/// The primary network as it runs here: a load succeeds at once while the device reports a network, and an advert
/// shows as the advert card. No identifier is checked, since none is sent anywhere.
class LocalAdvertSdk final : public IAdvertSdk {
public:
    void Initialize(std::function<void()> onComplete) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          Loaded<IInterstitialAd> onLoaded) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request, Loaded<IRewardedAd> onLoaded) override;
};

/// The fallback network as it runs here: placements load at once while the device reports a network, and show as
/// the advert card; closing the card completes the show.
class LocalFallbackAdNetwork final : public IFallbackAdNetwork {
public:
    bool IsInitialized() const override { return _initialized; }
    bool IsSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode, Ref<IFallbackAdListener> listener) override;
    void Load(const std::string& placement, Ref<IFallbackAdListener> listener) override;
    void Show(const std::string& placement, Ref<IFallbackAdListener> listener) override;

private:
    std::set<std::string, std::less<>> _loaded;
    bool _initialized = false;
};

}  // namespace rf
