#include "foundation/settings/SettingsRepository.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace rf {

std::filesystem::path SettingsRepository::FilePath() {
    return Application::DataFolder() / FileName;
}

bool SettingsRepository::HasSaved() {
    std::error_code ignored;
    return std::filesystem::exists(FilePath(), ignored);
}

SettingsData SettingsRepository::Load() {
    SettingsData data;
    if (!HasSaved()) return data;
    try {
        JsonValue::Parse(Files::ReadText(FilePath()), FileName, [&](const JsonValue& json) {
            if (json.IsNull()) return;
            JsonObject members(json);
            data.Read(members);
        });
    } catch (const std::exception& failure) {
        Log::Warning("[SettingsRepository] Load failed: {}. Using defaults.", failure.what());
        return {};
    }
    return data;
}

void SettingsRepository::Save(const SettingsData& data) {
    try {
        Files::WriteText(FilePath(), data.ToJson());
    } catch (const std::exception& failure) {
        Log::Warning("[SettingsRepository] Save failed: {}", failure.what());
    }
}

}  // namespace rf
