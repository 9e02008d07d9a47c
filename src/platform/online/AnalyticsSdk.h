#pragma once

#include <array>
#include <string>

namespace rf {

/// What happened to an advert, as analytics records it.
enum class AdAction { Request, Loaded, Show };
constexpr auto EnumNames(AdAction) {
    return std::array{"request", "loaded", "show"};
}

enum class AdType { Interstitial, RewardedVideo };
constexpr auto EnumNames(AdType) {
    return std::array{"interstitial", "rewarded_video"};
}

/// The analytics service of the device. Events sent before Initialize are dropped, as the game never queues them.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    /// A named count or length.
    virtual void NewDesignEvent(const std::string& name, float value) = 0;

    /// A named occurrence without a value.
    virtual void NewDesignEvent(const std::string& name) = 0;

    /// An advert requested, loaded or shown by one advertising network for one placement.
    virtual void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) = 0;
};

}  // namespace rf
