#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Template.h"

namespace rf {

class JsonObject;
class JsonValue;
struct CanvasTexture;
struct Sprite;

/// What clicking an entry in the catalogue does.
enum class ItemType : int32_t {
    Item = 0,  ///< Starts a placement preview to spawn it.
    Tool = 1,  ///< Equips it as a tool.
};
constexpr auto EnumNames(ItemType) {
    return std::array{"Item", "Tool"};
}

/// The HUD's crosshair while a tool is held.
enum class CrosshairType : int32_t { Default = 0, Rifle = 1, Shotgun = 2 };
constexpr auto EnumNames(CrosshairType) {
    return std::array{"Default", "Rifle", "Shotgun"};
}

/// One entry of the catalogue: something the player can spawn or equip. Read from "catalogue/items/<name>.json".
class ItemDefinition {
public:
    std::string assetName;  ///< The file's stem.

    int32_t id = 0;
    std::string key;            ///< The console's spawn key, the analytics value and the spawn event's payload.
    std::string categoryId;     ///< Empty keeps the entry out of the catalogue window.
    std::string subCategoryId;  ///< Empty puts it in its category's unnamed first section.
    ItemType itemType = ItemType::Item;
    bool allowDuplicates = false;  ///< For tools: false selects the copy already equipped instead of adding one.
    CrosshairType crosshairType = CrosshairType::Default;
    std::string displayName;  ///< The tile's title; the asset's name when empty.
    std::shared_ptr<const Sprite> icon;
    Color iconAverageColor = colors::white;  ///< Tints the tile; see AverageIconColor.
    TemplatePtr prefab;                      ///< What is spawned, or the tool's template.
    float spawnPreviewDistance = 0.0f;       ///< Metres from the camera; 0 for the spawner's own distance.
    Vec3 spawnPositionOffset{0.0f};          ///< x to the player's right, y up in the world, z forward.
    Vec3 spawnRotationOffset{0.0f};          ///< Euler degrees on top of the camera's yaw.

    /// The display name, or the asset's name when it has none.
    const std::string& ShownName() const { return displayName.empty() ? assetName : displayName; }

    void Read(JsonObject& json);
};

/// The authoring rule of `iconAverageColor`: the mean red, green and blue of the pixels whose alpha is at least 0.1,
/// with alpha 1; white when there is no texture, no pixels, or no such pixel.
Color AverageIconColor(const CanvasTexture* texture);

/// A template by name, read leniently: a name that no template has is logged and read as none, since the templates
/// come with the code that owns them. `owner` names the file for the message.
void ReadTemplateReference(const JsonValue& json, const std::string& owner, TemplatePtr& target);

}  // namespace rf
