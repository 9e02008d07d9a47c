#include "foundation/settings/SettingsDefaultsConfig.h"

#include "foundation/settings/DeviceTierDetector.h"
#include "platform/core/Json.h"

namespace rf {
namespace {

/// Authored data is read strictly: a key that the record does not know is a mistake of its author.
struct StrictSettings {
    SettingsData& data;
    void Read(JsonObject& json) { data.Read(json); }
};

}  // namespace

SettingsData SettingsDefaultsConfig::CreateDefaults(bool detectGraphicsPreset) const {
    SettingsData data = _defaults.Clone();
    if (detectGraphicsPreset) {
        data.graphicsPreset = DeviceTierDetector::DetectGraphicsPreset();
        SyncGraphicsToPreset(data);
    }
    return data;
}

void SettingsDefaultsConfig::Read(JsonObject& json) {
    if (const std::optional<JsonValue> defaults = json.Take("_defaults")) {
        StrictSettings strict{_defaults};
        ReadJson(*defaults, strict);
    }
}

}  // namespace rf
