/*
 * Reads one catalogue entry, resolves the template it names, and averages an icon's colour. Read
 * passes the asset's name along for the warning, so `assetName` must be set beforehand for that
 * message to name the entry.
 */
#include "gameplay/catalogue/ItemDefinition.h"

#include "platform/canvas/CanvasTexture.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace rf {

void ItemDefinition::Read(JsonObject& json) {
    json.Field("id", id);
    json.Field("key", key);
    json.Field("categoryId", categoryId);
    json.Field("subCategoryId", subCategoryId);
    json.Field("itemType", itemType);
    json.Field("allowDuplicates", allowDuplicates);
    json.Field("crosshairType", crosshairType);
    json.Field("displayName", displayName);
    json.Field("iconAverageColor", iconAverageColor);
    if (const auto value = json.Take("prefab"))
        ReadTemplateReference(*value, "ItemDefinition '" + assetName + "'", prefab);
    json.Field("spawnPreviewDistance", spawnPreviewDistance);
    json.Field("spawnPositionOffset", spawnPositionOffset);
    json.Field("spawnRotationOffset", spawnRotationOffset);
}

void ReadTemplateReference(const JsonValue& json, const std::string& owner, TemplatePtr& target) {
    // Emptied first, so a null value does not leave an earlier template in place.
    target = nullptr;
    if (json.IsNull()) return;
    const std::string name = json.AsString();
    target = Template::Find(name);
    if (!target) Log::Warning("[Catalogue] {}: no template is named '{}'; it is left empty.", owner, name);
}

Color AverageIconColor(const CanvasTexture* texture) {
    if (!texture || texture->format != PixelFormat::Rgba8) return colors::white;
    // The smaller count keeps the loop inside the buffer: 40 bytes for a 4 by 4 texture give
    // min(10, 16) = 10 pixels.
    const size_t count = std::min(texture->pixels.size() / 4, static_cast<size_t>(texture->size.x) * texture->size.y);
    // Alpha 0.1 is 25.5 in bytes: 26 is the first byte that reaches it.
    constexpr uint8_t minAlpha = 26;
    double red = 0.0, green = 0.0, blue = 0.0;
    size_t counted = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* const pixel = &texture->pixels[i * 4];
        // Skipped pixels are not counted either, so a transparent border does not shift the mean.
        if (pixel[3] < minAlpha) continue;
        red += pixel[0];
        green += pixel[1];
        blue += pixel[2];
        ++counted;
    }
    if (counted == 0) return colors::white;
    // Averages and maps bytes to 0..1 in one step: reds of 255 and 0 sum to 255, and 255 / (255 *
    // 2) = 0.5.
    const double scale = 1.0 / (255.0 * static_cast<double>(counted));
    return {static_cast<float>(red * scale), static_cast<float>(green * scale), static_cast<float>(blue * scale), 1.0f};
}

}  // namespace rf
