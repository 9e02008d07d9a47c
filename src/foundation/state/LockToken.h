#pragma once

#include <cstddef>
#include <cstdint>

namespace rf {

/// Proof of one lock held on the game state. Its only property is its identity; an empty token holds nothing.
class LockToken {
public:
    LockToken() = default;

    explicit operator bool() const { return _id != 0; }
    bool operator==(const LockToken&) const = default;

private:
    friend class GameState;
    friend struct LockTokenHash;
    explicit LockToken(uint64_t id) : _id(id) {}

    uint64_t _id = 0;
};

struct LockTokenHash {
    size_t operator()(const LockToken& token) const noexcept { return token._id; }
};

}  // namespace rf
