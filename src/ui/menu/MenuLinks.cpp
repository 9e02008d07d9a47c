/*
 * Reads the menu's two outside links from their JSON fields.
 */
#include "ui/menu/MenuLinks.h"

#include "platform/core/Json.h"

namespace rf {

void MenuLinks::Read(JsonObject& json) {
    json.Field("discordUrl", discordUrl);
    json.Field("youtubeUrl", youtubeUrl);
}

}  // namespace rf
