#pragma once

#include <filesystem>

#include "foundation/settings/SettingsData.h"

namespace rf {

/// The settings file in the data folder. Neither reading nor writing ever fails to the caller.
namespace SettingsRepository {

inline constexpr const char* FileName = "settings.json";

std::filesystem::path FilePath();
bool HasSaved();

/// The record's own defaults when there is no file, and, with a warning, when it cannot be read or is no regular
/// file. A key that cannot be read keeps its default alone, and a number outside what the settings window offers
/// is brought to its nearest end; both are logged, naming the key.
SettingsData Load();

/// Writes beside the file and renames, so that a crash or a full disk leaves the old one. A file that Load could
/// not read whole is first copied beside it, as "settings.json.bad".
void Save(const SettingsData& data);

}  // namespace SettingsRepository
}  // namespace rf
