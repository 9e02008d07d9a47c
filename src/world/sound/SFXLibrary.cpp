/*
 * Read fills only the authored list, while TryGet searches a map that Init builds from that list
 * and Register adds to, so Init has to come first, and running it again drops registered sounds.
 */
#include "world/sound/SFXLibrary.h"

#include "platform/core/Assets.h"

namespace rf {

void SFXLibrary::Entry::Read(JsonObject& json) {
    json.Required("key", key);
    json.Required("clip", clip);
    json.Field("volume", volume);
}

void SFXLibrary::Read(JsonObject& json) {
    json.Required("entries", _entries);
}

void SFXLibrary::Init() {
    _map.clear();
    for (Entry entry : _entries) {
        // Negated so that a NaN volume also becomes 1.
        if (!(entry.volume > 0.0f)) entry.volume = 1.0f;
        std::string key = entry.key;
        _map.insert_or_assign(std::move(key), std::move(entry));
    }
}

std::optional<SFXLibrary::Entry> SFXLibrary::TryGet(std::string_view key) const {
    const auto found = _map.find(key);
    return found == _map.end() ? std::nullopt : std::optional(found->second);
}

void SFXLibrary::Register(std::string key, AudioClipPtr clip, float volume) {
    Entry entry{key, std::move(clip), volume};
    _map.insert_or_assign(std::move(key), std::move(entry));
}

}  // namespace rf
