#pragma once

#include <string>

namespace rf {

class JsonObject;

/// The menu's two outside links, authored in "MenuLinks.json". Empty by default: a button without a link is hidden.
struct MenuLinks {
    std::string discordUrl;
    std::string youtubeUrl;

    void Read(JsonObject& json);
};

}  // namespace rf
