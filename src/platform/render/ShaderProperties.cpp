/*
 * Interns property names as process-wide integer ids and keeps each property set as a vector
 * sorted by id. Setters and getters that take a name go through PropertyToId first, then binary
 * search the vector. The name table is shared by all sets and guarded by a mutex; the sets
 * themselves take no lock.
 */
#include "platform/render/ShaderProperties.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rf {
namespace {

/// Looks a name up without making a string of it: the game sets some globals by name every frame.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>()(name); }
};

// The two containers change together under the mutex: names[id] is the text whose entry in `ids`
// is that id.
struct Names {
    std::mutex mutex;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    // A deque, because appending does not move its elements: the views that IdToName returns
    // outlive the lock and stay valid as names are added.
    std::deque<std::string> names;
};

/// Never reset: ids live in statics all over the game.
Names& AllNames() {
    static Names names;
    return names;
}

template <class T>
T Get(const ShaderProperties& properties, std::string_view name) {
    const ShaderProperties::Value* value = properties.Find(ShaderProperties::PropertyToId(name));
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : T{};
}

}  // namespace

// An unknown name is added, even when the caller only reads. Ids count up from 0 in order of first
// use, so they can differ between runs and should not be saved.
int ShaderProperties::PropertyToId(std::string_view name) {
    Names& all = AllNames();
    const std::lock_guard lock(all.mutex);
    if (const auto known = all.ids.find(name); known != all.ids.end()) return known->second;
    const int id = static_cast<int>(all.names.size());
    all.ids.emplace(std::string(name), id);
    all.names.emplace_back(name);
    return id;
}

std::string_view ShaderProperties::IdToName(int id) {
    Names& all = AllNames();
    const std::lock_guard lock(all.mutex);
    return id >= 0 && size_t(id) < all.names.size() ? std::string_view(all.names[size_t(id)]) : std::string_view();
}

// The pointer goes into the vector, so a later Set, Remove or Clear on this set can invalidate it.
const ShaderProperties::Value* ShaderProperties::Find(int id) const {
    const auto found = std::ranges::lower_bound(_values, id, {}, &std::pair<int, Value>::first);
    return found != _values.end() && found->first == id ? &found->second : nullptr;
}

void ShaderProperties::Set(int id, Value value) {
    const auto found = std::ranges::lower_bound(_values, id, {}, &std::pair<int, Value>::first);
    if (found != _values.end() && found->first == id) {
        found->second = std::move(value);
    } else {
        // `found` is the first entry with a larger id, so inserting there keeps the order that
        // Find's binary search needs: 7 goes between 4 and 9.
        _values.insert(found, {id, std::move(value)});
    }
}

void ShaderProperties::Remove(int id) {
    std::erase_if(_values, [id](const auto& entry) { return entry.first == id; });
}

float ShaderProperties::GetFloat(std::string_view name) const {
    const Value* value = Find(PropertyToId(name));
    if (!value) return 0.0f;
    // Ints and floats stand in for each other in GetFloat and GetInt; the other getters need the
    // exact kind.
    if (const int* integer = std::get_if<int>(value)) return float(*integer);
    const float* number = std::get_if<float>(value);
    return number ? *number : 0.0f;
}

int ShaderProperties::GetInt(std::string_view name) const {
    const Value* value = Find(PropertyToId(name));
    if (!value) return 0;
    // The cast drops the fraction: 2.9 reads as 2 and -2.9 as -2.
    if (const float* number = std::get_if<float>(value)) return int(*number);
    const int* integer = std::get_if<int>(value);
    return integer ? *integer : 0;
}

Vec4 ShaderProperties::GetVector(std::string_view name) const {
    return Get<Vec4>(*this, name);
}

Color ShaderProperties::GetColor(std::string_view name) const {
    const Vec4 linear = GetVector(name);
    // Undoes the conversion to linear made by SetColor. A vector set under this name is read as a
    // linear colour too.
    return Color{linear.x, linear.y, linear.z, linear.w}.Srgb();
}

std::shared_ptr<Texture> ShaderProperties::GetTexture(std::string_view name) const {
    return Get<std::shared_ptr<Texture>>(*this, name);
}

std::shared_ptr<GraphicsBuffer> ShaderProperties::FirstBuffer() const {
    // First means lowest id, so the buffer whose name was interned earliest wins, whatever order
    // they were set in.
    for (const auto& [id, value] : _values) {
        if (const auto* buffer = std::get_if<std::shared_ptr<GraphicsBuffer>>(&value)) return *buffer;
    }
    return nullptr;
}

}  // namespace rf
