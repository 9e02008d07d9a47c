#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Json.h"

namespace rf {

/// The sounds of the game by key, with their base volumes. Authored as "SFXLibrary.json" in the assets:
///
///     {"entries": [{"key": "ui_click", "clip": "sounds/ui_click", "volume": 0.6}]}
class SFXLibrary {
public:
    struct Entry {
        std::string key;
        AudioClipPtr clip;
        float volume = 1.0f;  ///< 0 = full volume (defaults to 1)

        void Read(JsonObject& json);
    };

    std::string assetName;

    /// Rebuilds the lookup from the entries: a volume that is not above 0 counts as 1, and a later entry with the
    /// same key replaces an earlier one.
    void Init();

    std::optional<Entry> TryGet(std::string_view key) const;

    /// Adds or replaces the entry for `key`, with its volume as given, 0 included.
    void Register(std::string key, AudioClipPtr clip, float volume);

    const std::vector<Entry>& Entries() const { return _entries; }

    void Read(JsonObject& json);

private:
    std::vector<Entry> _entries;
    std::map<std::string, Entry, std::less<>> _map;
};

}  // namespace rf
