#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Log.h"

namespace rf {

/// The cloud states' cube maps by path, most recently used first, within a limit that pinned paths may exceed.
/// Generic over what it holds, so that the bookkeeping is the same for the CPU copies and the GPU textures.
template <class T>
class CubemapCache {
public:
    /// Null when there is nothing at the path.
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    /// Frees what an evicted entry holds, beyond dropping the cache's reference.
    using Unloader = std::function<void(T&)>;

    explicit CubemapCache(Loader load, Unloader unload = {}) : _load(std::move(load)), _unload(std::move(unload)) {}
    CubemapCache(const CubemapCache&) = delete;
    ~CubemapCache() { Clear(); }

    /// Unloads everything first: what is cached came from the old loader.
    void SetLoader(Loader load) {
        Clear();
        _load = std::move(load);
    }

    /// The cached entry, or a fresh load; either becomes the most recent. Null for an empty path or a failed load,
    /// which logs and is not cached.
    std::shared_ptr<T> LoadCubemapCached(const std::string& path) {
        if (path.empty()) return nullptr;
        if (const auto found = _entries.find(path); found != _entries.end() && found->second) {
            TouchLRU(path);
            return found->second;
        }
        std::shared_ptr<T> loaded = _load(path);
        if (!loaded) {
            Log::Error("[SunAndSkyController] Cubemap not found at Resources path: {}", path);
            return nullptr;
        }
        _entries[path] = loaded;
        TouchLRU(path);
        return loaded;
    }

    /// Evicts the least recent entries until at most max(limit, 2) are left, keeping the pinned ones.
    void EnforceCacheSize(int limit, std::span<const std::string> pinned) {
        const size_t most = static_cast<size_t>(std::max(limit, 2));
        size_t keptInARow = 0;
        while (_entries.size() > most && keptInARow < _lru.size()) {
            std::string path = std::move(_lru.back());
            _lru.pop_back();
            if (std::ranges::find(pinned, path) != pinned.end()) {
                _lru.push_front(std::move(path));
                ++keptInARow;
                continue;
            }
            keptInARow = 0;
            Evict(path);
        }
    }

    /// Unloads everything.
    void Clear() {
        while (!_lru.empty()) {
            Evict(_lru.front());
            _lru.pop_front();
        }
        _entries.clear();
    }

    size_t Size() const { return _entries.size(); }
    bool Contains(const std::string& path) const { return _entries.contains(path); }

    /// Most recent first.
    const std::list<std::string>& Order() const { return _lru; }

private:
    void TouchLRU(const std::string& path) {
        _lru.remove(path);
        _lru.push_front(path);
    }

    void Evict(const std::string& path) {
        const auto found = _entries.find(path);
        if (found == _entries.end()) return;
        if (found->second && _unload) _unload(*found->second);
        _entries.erase(found);
    }

    Loader _load;
    Unloader _unload;
    std::map<std::string, std::shared_ptr<T>> _entries;
    std::list<std::string> _lru;
};

}  // namespace rf
