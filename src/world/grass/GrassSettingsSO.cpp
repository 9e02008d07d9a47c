/*
 * Fills the grass settings from a JSON object, one key to a field.
 */
#include "world/grass/GrassSettingsSO.h"

namespace rf {

void GrassSettingsSO::Read(JsonObject& json) {
    // The only number here that is read with bounds, 2 to 3; limits on the others have to be kept
    // by the author of the JSON.
    if (const auto value = json.Take("quadCount")) quadCount = int(value->AsInteger(2, 3));
    json.Field("grassHeight", grassHeight);
    json.Field("grassWidth", grassWidth);
    // A missing or null key leaves the material as it was, so it can stay empty.
    if (const auto value = json.Take("grassMaterial"); value && !value->IsNull()) {
        grassMaterial = Material::Create(value->AsString());
    }
    json.Field("baseDensity", baseDensity);
    json.Field("jitterAmount", jitterAmount);
    json.Field("minScale", minScale);
    json.Field("maxScale", maxScale);
    json.Field("chunkSize", chunkSize);
    json.Field("windSpeed", windSpeed);
    json.Field("windFrequency", windFrequency);
    json.Field("windStrength", windStrength);
    json.Field("castShadows", castShadows);
    json.Field("receiveShadows", receiveShadows);
    json.Field("maxRenderDistance", maxRenderDistance);
    json.Field("fadeStartRatio", fadeStartRatio);
}

}  // namespace rf
