#pragma once

#include <cstdint>

#include "platform/core/Ref.h"

namespace rf {

class BoxObj;
class KerfParent;
class Rigidbody;

/// A body that a tool holds or joins, remembered with what the destruction engine reuses, so that a body cut to
/// pieces reads as gone: a container of falling pieces that was parked or handed to other pieces, a voxel object of
/// its own that went back to its pool, or a prop whose pieces have all left it.
class ClaimedBody {
public:
    ClaimedBody() = default;
    explicit ClaimedBody(Rigidbody* body);

    /// The body, or null once it is gone.
    Rigidbody* Get() const;
    bool Gone() const { return Get() == nullptr; }
    /// Whether a body was claimed at all: the world is no claim.
    bool Claimed() const { return _claimed; }

private:
    Ref<Rigidbody> _body;
    Ref<KerfParent> _container;
    Ref<BoxObj> _voxels;
    int32_t _containerBirth = 0;
    int32_t _voxelsId = 0;
    bool _claimed = false;
};

/// Whether anything of the body is left to hold: a collider that it carries, or a voxel object still being built.
bool CarriesAnything(const Rigidbody& body);

}  // namespace rf
