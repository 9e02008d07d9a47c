#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace rf {

class TrailRenderer;

/// A streak that flies from a start to an end point and is gone after its lifetime. Any caller may start one.
class BulletTracer : public Component {
public:
    Ref<TrailRenderer> _trail;  ///< May be empty.
    float _speed = 200.0f;      ///< Metres per second.
    float _lifetime = 2.0f;     ///< Seconds until the tracer's object is destroyed.

    /// Places the tracer at `start`, clears its trail, and sends it towards `end`.
    void Play(const Vec3& start, const Vec3& end);

    bool Moving() const { return _moving; }

    void OnUpdate() override;

private:
    Vec3 _target{0.0f};
    bool _moving = false;
};

}  // namespace rf
