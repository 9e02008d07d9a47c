#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rf {

class JsonObject;

/// Every user setting, in the order of the keys in the settings file. Indexes mean what the graphics service reads.
struct SettingsData {
    bool gore = true;
    bool voxelDestruction = true;
    bool asyncDestruction = false;
    int graphicsPreset = 2;  ///< Potato 0, Low 1, Medium 2, High 3, Ultra 4.
    int fpsLimit = 1;        ///< A target of 30, 60, 120 or 300 frames per second.
    bool showFpsCounter = false;
    int renderScale = 2;    ///< 0.5, 0.8 or 1.0.
    int shadowQuality = 2;  ///< None, or maps of 512, 1024, 2048.
    float shadowDistance = 50.0f;
    bool debrisShadows = false;
    bool fog = true;
    bool bloom = true;
    bool vignette = true;
    bool colorCorrection = true;
    int antiAliasing = 0;  ///< 1 for temporal.
    float renderDistance = 1000.0f;
    float grassDistance = 50.0f;
    int waterQuality = 2;  ///< Plain, with foam, with foam and normals.
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;
    float ambientVolume = 1.0f;
    float uiVolume = 1.0f;
    float cameraSensitivity = 2.0f;
    int colorblindMode = 0;

    SettingsData Clone() const { return *this; }

    /// Calls `visit(key, field)` for each field, in order: the one list that reading and writing share.
    template <class Self, class Visit>
    static void VisitFields(Self& self, Visit&& visit);

    /// Keys that are missing keep their defaults and unknown ones are ignored; a wrong type or a number that does
    /// not fit throws AssetError.
    void Read(JsonObject& json);

    /// The same, but a key that cannot be read keeps its default alone: returns each such key with the reason.
    std::vector<std::pair<std::string, std::string>> ReadEachKey(JsonObject& json);

    /// Brings every number into what the settings window offers (SettingsLimits), the nearest end for one outside;
    /// returns a line for each that changed.
    std::vector<std::string> Clamp();

    /// Pretty-printed, one member per field.
    std::string ToJson() const;

    bool operator==(const SettingsData&) const = default;
};

template <class Self, class Visit>
void SettingsData::VisitFields(Self& self, Visit&& visit) {
    visit("gore", self.gore);
    visit("voxelDestruction", self.voxelDestruction);
    visit("asyncDestruction", self.asyncDestruction);
    visit("graphicsPreset", self.graphicsPreset);
    visit("fpsLimit", self.fpsLimit);
    visit("showFpsCounter", self.showFpsCounter);
    visit("renderScale", self.renderScale);
    visit("shadowQuality", self.shadowQuality);
    visit("shadowDistance", self.shadowDistance);
    visit("debrisShadows", self.debrisShadows);
    visit("fog", self.fog);
    visit("bloom", self.bloom);
    visit("vignette", self.vignette);
    visit("colorCorrection", self.colorCorrection);
    visit("antiAliasing", self.antiAliasing);
    visit("renderDistance", self.renderDistance);
    visit("grassDistance", self.grassDistance);
    visit("waterQuality", self.waterQuality);
    visit("masterVolume", self.masterVolume);
    visit("musicVolume", self.musicVolume);
    visit("sfxVolume", self.sfxVolume);
    visit("ambientVolume", self.ambientVolume);
    visit("uiVolume", self.uiVolume);
    visit("cameraSensitivity", self.cameraSensitivity);
    visit("colorblindMode", self.colorblindMode);
}

/// The values of one number that the settings window offers: an index from 0 to `max`, or a slider's range.
struct SettingsRange {
    float min = 0.0f;
    float max = 0.0f;
};

/// The range of the numeric field called `key`, or none for a key that is no number.
const SettingsRange* SettingsLimits(std::string_view key);

/// Rewrites the graphics fields from `d.graphicsPreset`; any value above High, or below Potato, counts as Ultra.
void SyncGraphicsToPreset(SettingsData& d);

}  // namespace rf
