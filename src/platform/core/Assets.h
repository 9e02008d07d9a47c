#pragma once

#include <filesystem>
#include <memory>
#include <typeindex>

#include "platform/core/Json.h"

namespace rf {

/// Authored data, loaded by name from the folder "assets" beside the program, and shared while it is cached.
/// A record with a Read method comes from "<name>.json"; if it has a field `assetName`, that gets the file's stem.
/// Any other type provides `static std::shared_ptr<T> LoadAsset(std::string_view name)`. Main thread only.
namespace Assets {

/// The full path of a file in the assets.
std::filesystem::path Path(std::string_view file);
bool Exists(std::string_view file);

/// Throws AssetError when the file is missing.
std::string ReadText(std::string_view file);

/// Drops the cached assets that nothing else holds.
void UnloadUnused();

using Loader = std::function<std::shared_ptr<void>()>;
std::shared_ptr<void> Cached(std::type_index type, std::string_view name, const Loader& load);

/// What `make` returned the first time that this type and name were asked for.
template <class T, class Make>
std::shared_ptr<T> GetOrMake(std::string_view name, Make make) {
    return std::static_pointer_cast<T>(Cached(typeid(T), name, [&] { return std::shared_ptr<void>(make()); }));
}

template <JsonRecord T>
std::shared_ptr<T> ReadRecord(std::string_view name) {
    const std::string file = std::string(name) + ".json";
    auto record = std::make_shared<T>();
    if constexpr (requires { record->assetName; }) record->assetName = name.substr(name.rfind('/') + 1);
    JsonValue::Parse(ReadText(file), file, [&](const JsonValue& json) { ReadJson(json, *record); });
    return record;
}

/// Throws AssetError when the asset is missing or malformed.
template <class T>
std::shared_ptr<T> Load(std::string_view name) {
    if constexpr (requires { T::LoadAsset(name); }) {
        return GetOrMake<T>(name, [name] { return T::LoadAsset(name); });
    } else {
        return GetOrMake<T>(name, [name] { return ReadRecord<T>(name); });
    }
}

/// Null when the file is missing, for readers with a fallback of their own.
template <JsonRecord T>
std::shared_ptr<T> Find(std::string_view name) {
    return Exists(std::string(name) + ".json") ? Load<T>(name) : nullptr;
}

}  // namespace Assets

/// A reference to another asset: its name, null, or a record written in place.
template <class T>
void ReadJson(const JsonValue& json, std::shared_ptr<T>& asset) {
    using Stored = std::remove_const_t<T>;
    asset = nullptr;
    if (json.IsNull()) return;
    if constexpr (JsonRecord<Stored>) {
        if (!json.IsString()) {
            const auto record = std::make_shared<Stored>();
            ReadJson(json, *record);
            asset = record;
            return;
        }
    }
    const std::string name = json.AsString();
    try {
        asset = Assets::Load<Stored>(name);
    } catch (const AssetError& failure) {
        json.Fail(failure.what());
    }
}

}  // namespace rf
