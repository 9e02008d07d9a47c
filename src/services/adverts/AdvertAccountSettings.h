#pragma once

#include <string>

#include "platform/core/Json.h"

namespace rf {

/// The advertising accounts, authored in "AdvertAccountSettings.json". Empty: the local networks need none, and a
/// release build supplies its own.
struct AdvertAccountSettings {
    std::string interstitialUnitId;      ///< The primary network's interstitial unit.
    std::string rewardedWorkshopUnitId;  ///< The primary network's rewarded unit.
    std::string vantaAdGameId;           ///< The fallback network's game.

    void Read(JsonObject& json);
};

}  // namespace rf
