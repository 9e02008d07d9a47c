/*
 * Reads, limits and writes the settings record, and fills its graphics fields from a preset.
 * Reading, clamping and writing all go through VisitFields, so a key has one spelling and one
 * place in the order. The range table is matched to the fields by key, and Clamp relies on it to
 * cover every numeric field.
 */
#include "foundation/settings/SettingsData.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Json.h"

namespace rf {
namespace {

/// A float through its shortest text, so that 0.8 is written as 0.8 and not as the double nearest the float.
double Shortest(float value) {
    // Widened directly, 0.8f would be written as about 0.800000012.
    return std::stod(fmt::format("{}", value));
}

/// What the settings window offers, key by key: its selectors' indexes and its sliders' ranges.
constexpr std::array<std::pair<std::string_view, SettingsRange>, 16> limits{{
    {"graphicsPreset", {0, 4}},
    {"fpsLimit", {0, 3}},
    {"renderScale", {0, 2}},
    {"shadowQuality", {0, 3}},
    {"shadowDistance", {0, 200}},
    {"antiAliasing", {0, 1}},
    {"renderDistance", {150, 1500}},
    {"grassDistance", {0, 100}},
    {"waterQuality", {0, 2}},
    {"masterVolume", {0, 1}},
    {"musicVolume", {0, 1}},
    {"sfxVolume", {0, 1}},
    {"ambientVolume", {0, 1}},
    {"uiVolume", {0, 1}},
    {"cameraSensitivity", {0.1f, 10}},
    {"colorblindMode", {0, 3}},
}};

}  // namespace

// The pointer leads into a constant table, so it stays valid and nobody frees it. The switches
// have no row and give null.
const SettingsRange* SettingsLimits(std::string_view key) {
    const auto found = std::ranges::find(limits, key, &std::pair<std::string_view, SettingsRange>::first);
    return found == limits.end() ? nullptr : &found->second;
}

void SettingsData::Read(JsonObject& json) {
    // A failure leaves the loop at once: fields already visited keep their new values, and later
    // ones are not read.
    VisitFields(*this, [&json](const char* key, auto& field) { json.Field(key, field); });
}

std::vector<std::pair<std::string, std::string>> SettingsData::ReadEachKey(JsonObject& json) {
    std::vector<std::pair<std::string, std::string>> failures;
    VisitFields(*this, [&]<class T>(const char* key, T& field) {
        // Kept so that a read that fails after touching the field can be undone. Catching inside
        // the visitor lets the remaining keys still be read.
        const T before = field;
        try {
            json.Field(key, field);
        } catch (const AssetError& failure) {
            field = before;
            failures.emplace_back(key, failure.what());
        }
    });
    return failures;
}

std::vector<std::string> SettingsData::Clamp() {
    std::vector<std::string> changes;
    VisitFields(*this, [&]<class T>(const char* key, T& field) {
        if constexpr (!std::is_same_v<T, bool>) {
            // Dereferenced without a check: a new numeric field needs a row in `limits`, or this
            // would follow a null pointer.
            const SettingsRange& range = *SettingsLimits(key);
            const T min = static_cast<T>(range.min), max = static_cast<T>(range.max);
            // No file holds a NaN, but a record built in code might; it would pass every comparison.
            const T value = std::isnan(static_cast<float>(field)) ? min : std::clamp(field, min, max);
            // A NaN differs from every value, so its replacement is reported too. An `fpsLimit` of
            // 7 becomes 3 with a line saying so, while 3 passes silently.
            if (value != field) {
                changes.push_back(fmt::format("{} {} is outside {} to {}; {} is used", key, field, min, max, value));
            }
            field = value;
        }
    });
    return changes;
}

std::string SettingsData::ToJson() const {
    // The ordered kind keeps the members in VisitFields' order; the plain one would sort them by
    // key.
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
    // The last row serves preset 4 and everything unlisted, so the index stays inside the table. A
    // preset of 7 gets the Ultra values, but `graphicsPreset` itself stays 7.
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
    // The same for every preset, so it has no column; a choice of temporal antialiasing is reset
    // as well.
    d.antiAliasing = 0;
}

}  // namespace rf
