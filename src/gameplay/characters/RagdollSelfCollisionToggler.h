#pragma once

#include <span>
#include <vector>

#include "platform/core/Ref.h"

namespace rf {

class PhysicalSegment;
class Rigidbody;

/// Turns a ragdoll's collisions among its own parts off while any part moves fast against its root, by moving every
/// part to a layer that ignores itself, and on again, with hysteresis, once they have calmed down.
class RagdollSelfCollisionToggler {
public:
    /// A negative layer leaves the switch idle. A layer of 0 or more is made to ignore itself, for every ragdoll.
    RagdollSelfCollisionToggler(std::span<PhysicalSegment* const> segments, Rigidbody* root, int disabledLayer,
                                float offSpeed, float onSpeed, bool debug);

    bool Disabled() const { return _disabled; }

    /// One evaluation, at the start of the owner's physics step.
    void Tick();
    void Set(bool disabled, float maxRelSqr);

private:
    std::vector<Ref<PhysicalSegment>> _segments;
    Ref<Rigidbody> _root;
    int _disabledLayer = -1;
    std::vector<int> _originalLayers;
    float _offSqr = 0.0f;
    float _onSqr = 0.0f;
    bool _debug = false;
    bool _disabled = false;
};

}  // namespace rf
