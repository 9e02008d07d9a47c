/*
 * Fills a tool's data and its two recoil blocks from JSON. The field names are the keys of the
 * data files, so a key renamed here no longer matches them.
 */
#include "gameplay/tools/BaseToolDataSO.h"

#include "gameplay/catalogue/ItemDefinition.h"
#include "platform/core/Json.h"

namespace rf {

void CameraRecoilSettings::Read(JsonObject& json) {
    json.Field("RecoilX", RecoilX);
    json.Field("RecoilY", RecoilY);
    json.Field("RecoilZ", RecoilZ);
    json.Field("Snappiness", Snappiness);
    json.Field("ReturnSpeed", ReturnSpeed);
}

void ToolRecoilSettings::Read(JsonObject& json) {
    json.Field("RecoilMode", RecoilMode);
    json.Field("RecoilX", RecoilX);
    json.Field("RecoilY", RecoilY);
    json.Field("RecoilStrength", RecoilStrength);
    json.Field("RecoilRecoverSpeed", RecoilRecoverSpeed);
    json.Field("MaxRecoilX", MaxRecoilX);
    json.Field("MaxRecoilY", MaxRecoilY);
    json.Field("KickbackAmount", KickbackAmount);
    json.Field("KickbackRecoverSpeed", KickbackRecoverSpeed);
    json.Field("MaxKickback", MaxKickback);
}

void BaseToolDataSO::Read(JsonObject& json) {
    // The label passed along contains assetName, which therefore has to be set before Read: for
    // "drill" it is "BaseToolDataSO 'drill'".
    if (const auto value = json.Take("Prefab"))
        ReadTemplateReference(*value, "BaseToolDataSO '" + assetName + "'", Prefab);
    // Inside this class the name means the member, which hides the struct of the same name.
    json.Field("ToolRecoilSettings", ToolRecoilSettings);
    json.Field("CameraRecoilSettings", CameraRecoilSettings);
}

}  // namespace rf
