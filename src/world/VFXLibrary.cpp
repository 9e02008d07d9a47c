/*
 * Reads effect entries from JSON and answers look-ups by key from a map, which stays empty until
 * Init or Register fills it.
 */
#include "world/VFXLibrary.h"

#include "platform/core/Assets.h"

namespace rf {

void VFXLibrary::Entry::Read(JsonObject& json) {
    json.Required("key", key);
    json.Required("prefab", prefab);
}

void VFXLibrary::Read(JsonObject& json) {
    json.Field("entries", _entries);
}

void VFXLibrary::Init() {
    // Keys added through Register are dropped here unless they are among the entries.
    _map.clear();
    for (const Entry& entry : _entries) _map[entry.key] = entry.prefab;
}

bool VFXLibrary::TryGet(std::string_view key, TemplatePtr& prefab) const {
    const auto found = _map.find(std::string(key));
    prefab = found != _map.end() ? found->second : nullptr;
    // A key listed with a null template counts as not found.
    return found != _map.end() && prefab;
}

void VFXLibrary::Register(std::string key, TemplatePtr prefab) {
    _map[std::move(key)] = std::move(prefab);
}

}  // namespace rf
