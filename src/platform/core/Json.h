#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/math/Rotation.h"

// Strict reading of authored JSON. A record says how it is read:
//
//     void BombData::Read(JsonObject& json) {
//         json.Field("radius", radius);  // keeps its default when absent
//         json.Required("sound", sound);
//     }
//
// An enumeration lists its names in order, beside its declaration:
//
//     constexpr auto EnumNames(FireMode) { return std::array{"Single", "Burst"}; }
//
// Any other type joins in with an overload of ReadJson.
namespace rf {

/// Its text names the file and the key.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One value of a document, and where it stands. Every accessor throws AssetError on a wrong type.
class JsonValue {
public:
    JsonValue(const nlohmann::json& value, std::string file, std::string key)
        : _value(&value), _file(std::move(file)), _key(std::move(key)) {}

    /// Parses `text` and hands its top value to `read`.
    static void Parse(std::string_view text, const std::string& file,
                      const std::function<void(const JsonValue&)>& read);

    bool IsNull() const;
    bool IsString() const;
    bool AsBool() const;
    double AsNumber() const;
    int64_t AsInteger(int64_t min, int64_t max) const;
    std::string AsString() const;
    std::vector<JsonValue> AsArray() const;
    std::vector<JsonValue> AsArray(size_t minLength, size_t maxLength) const;
    std::map<std::string, JsonValue, std::less<>> AsMembers() const;

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    const nlohmann::json* _value;
    std::string _file;
    std::string _key;
};

/// The members of one JSON object, ticked off as they are read.
class JsonObject {
public:
    explicit JsonObject(const JsonValue& value) : _value(value), _unread(value.AsMembers()) {}

    template <class T>
    bool Field(std::string_view key, T& field) {
        const std::optional<JsonValue> value = Take(key);
        if (value) ReadJson(*value, field);
        return value.has_value();
    }

    template <class T>
    void Required(std::string_view key, T& field) {
        if (!Field(key, field)) Fail("the key '" + std::string(key) + "' is missing");
    }

    std::optional<JsonValue> Take(std::string_view key);
    void RejectUnread() const;
    [[noreturn]] void Fail(std::string_view problem) const { _value.Fail(problem); }

private:
    JsonValue _value;
    std::map<std::string, JsonValue, std::less<>> _unread;
};

void ReadJson(const JsonValue& json, bool& value);
void ReadJson(const JsonValue& json, float& value);
void ReadJson(const JsonValue& json, double& value);
void ReadJson(const JsonValue& json, std::string& value);

/// Euler angles.
void ReadJson(const JsonValue& json, Quat& value);

/// "#rrggbb", "#rrggbbaa", or three or four numbers.
void ReadJson(const JsonValue& json, Color& value);

/// A list of [time, value] or [time, value, inTangent, outTangent].
void ReadJson(const JsonValue& json, Curve::Key& value);
void ReadJson(const JsonValue& json, Curve& value);

/// A list of [time, colour].
void ReadJson(const JsonValue& json, Gradient::Key& value);
void ReadJson(const JsonValue& json, Gradient& value);

template <std::integral T>
void ReadJson(const JsonValue& json, T& value) {
    constexpr auto max = std::min<uint64_t>(std::numeric_limits<T>::max(), std::numeric_limits<int64_t>::max());
    value = static_cast<T>(json.AsInteger(std::numeric_limits<T>::min(), max));
}

template <class T>
concept NamedEnum = requires(T value) {
    EnumNames(value);
};

/// The name of an enumerator, or its number when it has none.
template <NamedEnum T>
std::string EnumName(T value) {
    const auto names = EnumNames(value);
    const auto index = static_cast<size_t>(value);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(value));
}

template <NamedEnum T>
void ReadJson(const JsonValue& json, T& value) {
    const auto names = EnumNames(value);
    const std::string name = json.AsString();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) json.Fail("unknown name '" + name + "'");
    value = static_cast<T>(found - names.begin());
}

template <class T>
concept JsonRecord = requires(T record, JsonObject& json) {
    record.Read(json);
};

template <JsonRecord T>
void ReadJson(const JsonValue& json, T& record) {
    JsonObject object(json);
    record.Read(object);
    object.RejectUnread();
}

template <glm::length_t N, class T>
void ReadJson(const JsonValue& json, glm::vec<N, T>& vector) {
    glm::length_t i = 0;
    for (const JsonValue& element : json.AsArray(N, N)) ReadJson(element, vector[i++]);
}

template <class T, size_t N>
void ReadJson(const JsonValue& json, std::array<T, N>& array) {
    size_t i = 0;
    for (const JsonValue& element : json.AsArray(N, N)) ReadJson(element, array[i++]);
}

template <class T>
void ReadJson(const JsonValue& json, std::vector<T>& list) {
    list.clear();
    for (const JsonValue& element : json.AsArray()) ReadJson(element, list.emplace_back());
}

template <class T, class Order>
void ReadJson(const JsonValue& json, std::map<std::string, T, Order>& map) {
    map.clear();
    for (const auto& [key, element] : json.AsMembers()) ReadJson(element, map[key]);
}

template <class T>
void ReadJson(const JsonValue& json, std::optional<T>& optional) {
    optional.reset();
    if (!json.IsNull()) ReadJson(json, optional.emplace());
}

}  // namespace rf
