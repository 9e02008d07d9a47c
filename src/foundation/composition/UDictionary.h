#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rf {

/// A dictionary authored as two parallel lists, with a lookup built from them on first use. The lists may hold a key
/// more than once; the lookup then keeps the first. Once the lookup exists, Add must not be given a key it holds.
template <class TKey, class TValue>
class UDictionary {
public:
    using Pair = std::pair<const TKey, TValue>;
    using Lookup = std::unordered_map<TKey, TValue>;

    UDictionary() = default;
    UDictionary(std::vector<TKey> keys, std::vector<TValue> values) : keys(std::move(keys)), values(std::move(values)) {
        if (this->keys.size() != this->values.size()) throw std::invalid_argument("The lists differ in length.");
    }

    std::vector<TKey>& Keys() { return keys; }
    std::vector<TValue>& Values() { return values; }
    const std::vector<TValue>& Values() const { return values; }
    size_t Count() const { return keys.size(); }
    bool IsReadOnly() const { return false; }
    bool Cached() const { return cache.has_value(); }

    const Lookup& Dictionary() {
        if (!cache) cache = Build();
        return *cache;
    }

    /// Throws std::out_of_range for a key that the lookup lacks.
    const TValue& operator[](const TKey& key) { return Dictionary().at(key); }

    /// Replaces the value at the key's first position, or adds the pair.
    void Set(const TKey& key, TValue value) {
        const auto at = Find(key);
        if (at == keys.end()) return Add(key, std::move(value));
        if (cache && cache->contains(key)) (*cache)[key] = value;
        values[static_cast<size_t>(at - keys.begin())] = std::move(value);
    }

    bool TryGetValue(const TKey& key, TValue& value) {
        const auto found = Dictionary().find(key);
        if (found == Dictionary().end()) return false;
        value = found->second;
        return true;
    }
    bool ContainsKey(const TKey& key) { return Dictionary().contains(key); }

    /// The value is not compared.
    bool Contains(const Pair& pair) { return ContainsKey(pair.first); }

    void Add(const TKey& key, TValue value) {
        if (cache) cache->emplace(key, value);
        keys.push_back(key);
        values.push_back(std::move(value));
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    /// Removes the key's first position from the lists, and the key from the lookup although a later duplicate may
    /// remain in the lists.
    bool Remove(const TKey& key) {
        const auto at = Find(key);
        if (at == keys.end()) return false;
        values.erase(values.begin() + (at - keys.begin()));
        keys.erase(at);
        if (cache) cache->erase(key);
        return true;
    }
    bool Remove(const Pair& pair) { return Remove(pair.first); }

    void Clear() {
        keys.clear();
        values.clear();
        if (cache) cache->clear();
    }

    /// The lookup's pairs, from `index` on. Throws std::out_of_range when they do not fit.
    void CopyTo(std::span<std::pair<TKey, TValue>> target, size_t index) {
        if (index > target.size() || target.size() - index < Dictionary().size()) {
            throw std::out_of_range("The pairs do not fit.");
        }
        for (const auto& [key, value] : Dictionary()) target[index++] = {key, value};
    }

    /// The lookup's pairs, in its order.
    auto begin() { return Dictionary().begin(); }
    auto end() { return Dictionary().end(); }

private:
    static bool IsEmptyKey(const TKey& key) {
        if constexpr (std::is_same_v<TKey, std::string>) {
            return key.empty();
        } else if constexpr (requires { key == nullptr; }) {
            return key == nullptr;
        } else {
            return false;
        }
    }

    Lookup Build() const {
        Lookup lookup;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!IsEmptyKey(keys[i])) lookup.try_emplace(keys[i], values[i]);
        }
        return lookup;
    }

    auto Find(const TKey& key) { return std::find(keys.begin(), keys.end(), key); }

    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::optional<Lookup> cache;
};

}  // namespace rf
