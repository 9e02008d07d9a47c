/*
 * Reads the account ids from JSON, each under a key equal to its field's name.
 */
#include "services/adverts/AdvertAccountSettings.h"

namespace rf {

void AdvertAccountSettings::Read(JsonObject& json) {
    json.Field("interstitialUnitId", interstitialUnitId);
    json.Field("rewardedWorkshopUnitId", rewardedWorkshopUnitId);
    json.Field("vantaAdGameId", vantaAdGameId);
}

}  // namespace rf
