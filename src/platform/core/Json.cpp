/*
 * Wraps parsed JSON in values that remember their file and key path, so that every complaint says
 * where it arose. Parse hands the top value to a callback, the accessors check a type before
 * converting, and AsArray and AsMembers extend the path for nested values. JsonObject gives each
 * member out once and can then reject the leftovers. The ReadJson overloads build on these and on
 * one another. Values only point into the document, which lives no longer than the call to Parse.
 */
#include "platform/core/Json.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace rf {
namespace {

template <class Key>
void ReadKeys(const JsonValue& json, std::vector<Key>& keys) {
    ReadJson(json, keys);
    // Equal times pass, and so does an empty list; only a key earlier than the one before it
    // fails.
    if (!std::ranges::is_sorted(keys, {}, &Key::time)) json.Fail("the keys are not in order of time");
}

// Fills the targets in order. Those past the end of a shorter list keep their values, which is how
// trailing numbers become optional.
void ReadNumbers(const JsonValue& json, size_t least, std::initializer_list<float*> targets) {
    const auto* target = targets.begin();
    // The upper limit given to AsArray keeps `target` from running past the list.
    for (const JsonValue& element : json.AsArray(least, targets.size())) ReadJson(element, **target++);
}

Color ReadHexColor(const JsonValue& json) {
    const std::string text = json.AsString();
    const char* const end = text.data() + text.size();
    uint32_t bits = 0;
    // The length check also caps the digits at eight, which fit in 32 bits.
    const bool shaped = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
    // from_chars stops at the first character that is no hex digit, so "#12x456" ends early and is
    // refused.
    if (!shaped || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) json.Fail("expected a colour");
    // The long form carries alpha in its lowest byte: "#ff800080" gives colour ff8000 and alpha
    // 128 / 255, about 0.5.
    return text.size() == 7 ? Color::Hex(bits) : Color::Hex(bits >> 8, static_cast<float>(bits & 255) / 255.0f);
}

}  // namespace

void JsonValue::Parse(std::string_view text, const std::string& file,
                      const std::function<void(const JsonValue&)>& read) {
    nlohmann::json document;
    try {
        // Only the parsing is inside the try: its exceptions become AssetError, while those thrown
        // by `read` pass through unchanged.
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        throw AssetError(fmt::format("{}: {}", file, failure.what()));
    }
    // The document is a local, so `read` must copy out what it needs and keep no JsonValue.
    read(JsonValue(document, file, ""));
}

void JsonValue::Fail(std::string_view problem) const {
    // The top value has an empty key and is reported by file alone; a nested one reads like "file:
    // parts[2].radius: problem".
    throw AssetError(_key.empty() ? fmt::format("{}: {}", _file, problem)
                                  : fmt::format("{}: {}: {}", _file, _key, problem));
}

bool JsonValue::IsNull() const {
    return _value->is_null();
}
bool JsonValue::IsString() const {
    return _value->is_string();
}

bool JsonValue::AsBool() const {
    if (!_value->is_boolean()) Fail("expected true or false");
    return _value->get<bool>();
}

double JsonValue::AsNumber() const {
    if (!_value->is_number()) Fail("expected a number");
    return _value->get<double>();
}

int64_t JsonValue::AsInteger(int64_t min, int64_t max) const {
    // A number written with a fraction is refused even when it is whole, such as 1.0.
    if (!_value->is_number_integer()) Fail("expected a whole number");
    // The parser stores whole numbers without a minus sign as unsigned and the others as signed,
    // so one bound is tested for each. This relies on min being at most 0 and max at least 0.
    // cmp_less_equal compares across signedness, where a plain cast would turn 2^64 - 1 into -1.
    const bool fits = _value->is_number_unsigned() ? std::cmp_less_equal(_value->get<uint64_t>(), max)
                                                   : _value->get<int64_t>() >= min;
    if (!fits) Fail("the number is out of range");
    return _value->get<int64_t>();
}

std::string JsonValue::AsString() const {
    if (!IsString()) Fail("expected a string");
    return _value->get<std::string>();
}

std::vector<JsonValue> JsonValue::AsArray() const {
    if (!_value->is_array()) Fail("expected a list");
    std::vector<JsonValue> elements;
    for (const auto& element : *_value)
        elements.emplace_back(element, _file, fmt::format("{}[{}]", _key, elements.size()));
    return elements;
}

// Both limits are inclusive; passing the same number twice demands an exact length.
std::vector<JsonValue> JsonValue::AsArray(size_t minLength, size_t maxLength) const {
    std::vector<JsonValue> elements = AsArray();
    if (elements.size() < minLength) Fail(fmt::format("expected at least {} values", minLength));
    if (elements.size() > maxLength) Fail(fmt::format("expected at most {} values", maxLength));
    return elements;
}

std::map<std::string, JsonValue, std::less<>> JsonValue::AsMembers() const {
    if (!_value->is_object()) Fail("expected an object");
    std::map<std::string, JsonValue, std::less<>> members;
    for (const auto& [key, member] : _value->items()) {
        // Members of the top object use the bare key, deeper ones a dotted path such as
        // "sound.volume".
        members.try_emplace(key, member, _file, _key.empty() ? key : _key + "." + key);
    }
    return members;
}

std::optional<JsonValue> JsonObject::Take(std::string_view key) {
    const auto found = _unread.find(key);
    if (found == _unread.end()) return std::nullopt;
    // Extracting removes the entry, so a second Take of the same key finds nothing, and what
    // remains is what no one has read.
    return std::move(_unread.extract(found).mapped());
}

void JsonObject::RejectUnread() const {
    // Called after a record's Read, this catches misspelt keys. Only the first leftover in key
    // order is named.
    if (!_unread.empty()) _unread.begin()->second.Fail("unknown key");
}

void ReadJson(const JsonValue& json, bool& value) {
    value = json.AsBool();
}
void ReadJson(const JsonValue& json, double& value) {
    value = json.AsNumber();
}
void ReadJson(const JsonValue& json, std::string& value) {
    value = json.AsString();
}

void ReadJson(const JsonValue& json, float& value) {
    const double number = json.AsNumber();
    // Checked while still a double, because converting a value beyond float's range, such as 1e39,
    // is undefined.
    if (std::abs(number) > std::numeric_limits<float>::max()) json.Fail("the number is out of range");
    value = static_cast<float>(number);
}

void ReadJson(const JsonValue& json, Quat& value) {
    Vec3 degrees;
    ReadJson(json, degrees);
    value = Euler(degrees);
}

void ReadJson(const JsonValue& json, Color& value) {
    // A list starts from a default Color, so with three numbers alpha keeps that default rather
    // than the field's earlier value.
    value = json.IsString() ? ReadHexColor(json) : Color();
    if (!json.IsString()) ReadNumbers(json, 3, {&value.r, &value.g, &value.b, &value.a});
}

void ReadJson(const JsonValue& json, Curve::Key& value) {
    // With only two numbers, the tangents keep what the key already held.
    ReadNumbers(json, 2, {&value.time, &value.value, &value.inTangent, &value.outTangent});
}

void ReadJson(const JsonValue& json, Gradient::Key& value) {
    // Exactly two elements are required, which makes both indexes below valid.
    const std::vector<JsonValue> parts = json.AsArray(2, 2);
    ReadJson(parts[0], value.time);
    ReadJson(parts[1], value.color);
}

void ReadJson(const JsonValue& json, Curve& value) {
    ReadKeys(json, value.keys);
}
void ReadJson(const JsonValue& json, Gradient& value) {
    ReadKeys(json, value.keys);
}

}  // namespace rf
