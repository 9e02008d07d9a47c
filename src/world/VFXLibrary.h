#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Json.h"
#include "platform/scene/Template.h"

namespace Drosk::Core {}

namespace rf {

/// The effect templates by key, authored as "VFXLibrary.json": {"entries": [{"key": ..., "prefab": template}]}.
/// Its authoring menu entry was "Drosk Core/VFX Library".
class VFXLibrary {
public:
    struct Entry {
        std::string key;
        TemplatePtr prefab;

        void Read(JsonObject& json);
    };

    std::string assetName;
    std::vector<Entry> _entries;

    void Read(JsonObject& json);

    /// Builds the look-up from the entries; a later entry of the same key wins.
    void Init();
    bool TryGet(std::string_view key, TemplatePtr& prefab) const;
    /// Adds or replaces one key.
    void Register(std::string key, TemplatePtr prefab);

private:
    std::unordered_map<std::string, TemplatePtr> _map;
};

}  // namespace rf
