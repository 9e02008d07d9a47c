#pragma once

#include "foundation/settings/SettingsData.h"

namespace rf {

class JsonObject;

/// The authored first-run values, read from "SettingsDefaultsConfig.json" in the assets. A new one holds the record's
/// own defaults.
struct SettingsDefaultsConfig {
    SettingsData _defaults;

    /// A copy of the defaults; with detection, the preset comes from the device's class and rewrites the graphics.
    SettingsData CreateDefaults(bool detectGraphicsPreset) const;

    void Read(JsonObject& json);
};

}  // namespace rf
