/*
 * Tracks the fastest segment relative to the root and moves all segments between their original
 * layers and the self-ignoring one. The constructor records the layers to restore, each tick
 * measures speed and picks a transition, and the setter applies it. Speeds are compared as
 * squares, so a root is needed only as a reference and defaults to standing still.
 */
#include "gameplay/characters/RagdollSelfCollisionToggler.h"

#include <algorithm>
#include <cmath>

#include "foundation/composition/LayerUtils.h"
#include "gameplay/characters/PhysicalSegment.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace rf {

RagdollSelfCollisionToggler::RagdollSelfCollisionToggler(std::span<PhysicalSegment* const> segments, Rigidbody* root,
                                                         int disabledLayer, float offSpeed, float onSpeed, bool debug)
    : _root(root),
      _disabledLayer(disabledLayer),
      _offSqr(offSpeed * offSpeed),
      _onSqr(onSpeed * onSpeed),
      _debug(debug) {
    for (PhysicalSegment* const segment : segments) {
        _segments.emplace_back(segment);
        // A null segment still gets an entry, which keeps both vectors aligned by index for the
        // restore.
        _originalLayers.push_back(segment ? segment->Owner().Layer() : 0);
    }
    if (_disabledLayer >= 0) Physics::IgnoreLayerCollision(_disabledLayer, _disabledLayer);
}

void RagdollSelfCollisionToggler::Tick() {
    if (_disabledLayer < 0 || _segments.empty()) return;
    const Rigidbody* const root = _root;
    const Vec3 reference = root ? root->Velocity() : Vec3{};
    float maxRelSqr = 0.0f;
    for (const Ref<PhysicalSegment>& ref : _segments) {
        const PhysicalSegment* const segment = ref;
        const Rigidbody* const body = segment ? segment->Body() : nullptr;
        if (!body) continue;
        const Vec3 relative = body->Velocity() - reference;
        maxRelSqr = std::max(maxRelSqr, Dot(relative, relative));
    }
    // The gap between the thresholds prevents flicker. With 10 and 6 the squares are 100 and 36,
    // so a speed of 8 (64) keeps the current state, whichever it is.
    if (!_disabled && maxRelSqr >= _offSqr) {
        Set(true, maxRelSqr);
    } else if (_disabled && maxRelSqr <= _onSqr) {
        Set(false, maxRelSqr);
    }
}

void RagdollSelfCollisionToggler::Set(bool disabled, float maxRelSqr) {
    _disabled = disabled;
    for (size_t i = 0; i < _segments.size(); ++i) {
        PhysicalSegment* const segment = _segments[i];
        if (!segment) continue;
        LayerUtils::SetLayerRecursively(&segment->Owner(), disabled ? _disabledLayer : _originalLayers[i]);
    }
    // The square root is taken only here, for a readable speed.
    if (_debug) Log::Info("[SelfCollision] {} relSpeed={:.1f}", disabled ? "OFF" : "ON", std::sqrt(maxRelSqr));
}

}  // namespace rf
