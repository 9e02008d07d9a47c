#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace rf::physics {

/// Working arrays kept from one cook to the next and shared by every thread: a cook takes a set and gives it back
/// when done. There are only as many sets as cooks ever ran at once, and their pages are touched once, not for every
/// cut; a thread that cooks again while it waits for the workers simply takes a second set.
template <class T>
class Spares {
public:
    class Lease {
    public:
        Lease(Spares& spares, std::unique_ptr<T> item) : _spares(spares), _item(std::move(item)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { _spares.GiveBack(std::move(_item)); }

        T& operator*() const { return *_item; }
        T* operator->() const { return _item.get(); }

    private:
        Spares& _spares;
        std::unique_ptr<T> _item;
    };

    Lease Take() {
        {
            const std::scoped_lock lock(_mutex);
            if (!_free.empty()) {
                std::unique_ptr<T> item = std::move(_free.back());
                _free.pop_back();
                return Lease(*this, std::move(item));
            }
        }
        return Lease(*this, std::make_unique<T>());
    }

private:
    void GiveBack(std::unique_ptr<T> item) {
        const std::scoped_lock lock(_mutex);
        _free.push_back(std::move(item));
    }

    std::mutex _mutex;
    std::vector<std::unique_ptr<T>> _free;
};

}  // namespace rf::physics
