#include "foundation/settings/SettingsData.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "platform/core/Json.h"

namespace rf {
namespace {

/// A float through its shortest text, so that 0.8 is written as 0.8 and not as the double nearest the float.
double Shortest(float value) {
    return std::stod(fmt::format("{}", value));
}

}  // namespace

void SettingsData::Read(JsonObject& json) {
    VisitFields(*this, [&json](const char* key, auto& field) { json.Field(key, field); });
}

std::string SettingsData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    VisitFields(*this, [&json]<class T>(const char* key, const T& field) {
        if constexpr (std::is_same_v<T, float>) {
            json[key] = Shortest(field);
        } else {
            json[key] = field;
        }
    });
    return json.dump(4);
}

void SyncGraphicsToPreset(SettingsData& d) {
    struct Row {
        int fpsLimit, renderScale, shadowQuality;
        float shadowDistance;
        bool debrisShadows, fog, bloom, vignette, colorCorrection;
        int waterQuality;
        float renderDistance, grassDistance;
    };
    static constexpr Row rows[] = {
        {0, 0, 0, 0, false, false, false, false, false, 0, 300, 0},  // Potato
        {0, 1, 1, 30, false, false, true, false, false, 1, 500, 0},  // Low
        {1, 1, 2, 40, false, true, true, true, true, 2, 700, 30},    // Medium
        {1, 1, 3, 50, false, true, true, true, true, 2, 1000, 45},   // High
        {1, 2, 3, 50, true, true, true, true, true, 2, 1200, 60},    // Ultra
    };
    const bool listed = d.graphicsPreset >= 0 && d.graphicsPreset < 4;
    const Row& row = rows[listed ? d.graphicsPreset : 4];
    d.fpsLimit = row.fpsLimit;
    d.renderScale = row.renderScale;
    d.shadowQuality = row.shadowQuality;
    d.shadowDistance = row.shadowDistance;
    d.debrisShadows = row.debrisShadows;
    d.fog = row.fog;
    d.bloom = row.bloom;
    d.vignette = row.vignette;
    d.colorCorrection = row.colorCorrection;
    d.waterQuality = row.waterQuality;
    d.renderDistance = row.renderDistance;
    d.grassDistance = row.grassDistance;
    d.antiAliasing = 0;
}

}  // namespace rf
