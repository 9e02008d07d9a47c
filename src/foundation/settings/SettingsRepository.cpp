#include "foundation/settings/SettingsRepository.h"

#include <optional>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

/// Far above any settings file; a larger one is not read into memory.
constexpr uintmax_t maxFileBytes = 1 << 20;

/// The settings file that was found but not read whole, until it has been kept aside.
std::optional<fs::path>& UnreadFile() {
    static std::optional<fs::path> file;
    return file;
}

fs::path KeptPath(const fs::path& file) {
    return fs::path(file) += ".bad";
}

/// The text of the file, or a failure for anything that is not a regular file of reasonable size: a named pipe
/// would block the read until something writes into it, a device might never end.
std::string ReadFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::is_regular_file(status))
        throw AssetError(fmt::format("{} is not a regular file", path.filename().string()));
    const uintmax_t size = fs::file_size(path, error);
    if (error || size > maxFileBytes) {
        throw AssetError(fmt::format("{} is larger than {} bytes", path.filename().string(), maxFileBytes));
    }
    return Files::ReadText(path);
}

/// Before the file that could not be read whole is replaced, a copy of it goes beside it.
bool KeepUnreadFile(const fs::path& path) {
    if (UnreadFile() != path) return true;
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        fs::copy_file(path, KeptPath(path), fs::copy_options::overwrite_existing, error);
        if (error) {
            Log::Warning("[SettingsRepository] Save failed: {} could not be kept as {}: {}", path.filename().string(),
                         KeptPath(path).filename().string(), error.message());
            return false;
        }
        Log::Warning("[SettingsRepository] {} could not be read whole; it is kept as {}.", path.filename().string(),
                     KeptPath(path).filename().string());
    }
    UnreadFile().reset();
    return true;
}

}  // namespace

std::filesystem::path SettingsRepository::FilePath() {
    return Application::DataFolder() / FileName;
}

bool SettingsRepository::HasSaved() {
    std::error_code ignored;
    return fs::exists(FilePath(), ignored);
}

SettingsData SettingsRepository::Load() {
    SettingsData data;
    if (!HasSaved()) return data;
    const fs::path path = FilePath();
    std::vector<std::pair<std::string, std::string>> failures;
    try {
        JsonValue::Parse(ReadFile(path), FileName, [&](const JsonValue& json) {
            if (json.IsNull()) return;
            JsonObject members(json);
            failures = data.ReadEachKey(members);
        });
    } catch (const std::exception& failure) {
        Log::Warning("[SettingsRepository] Load failed: {}. Using defaults.", failure.what());
        UnreadFile() = path;
        return {};
    }
    for (const auto& [key, reason] : failures) {
        Log::Warning("[SettingsRepository] Load failed: {}. Using the default for {}.", reason, key);
        UnreadFile() = path;
    }
    for (const std::string& change : data.Clamp()) Log::Warning("[SettingsRepository] {}: {}.", FileName, change);
    return data;
}

void SettingsRepository::Save(const SettingsData& data) {
    const fs::path path = FilePath();
    if (!KeepUnreadFile(path)) return;
    try {
        Files::WriteText(path, data.ToJson());
    } catch (const std::exception& failure) {
        Log::Warning("[SettingsRepository] Save failed: {}", failure.what());
    }
}

}  // namespace rf
