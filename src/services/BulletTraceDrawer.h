#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/events/EventBus.h"
#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/scene/SceneObject.h"

namespace rf {

class Material;
class RenderContext;

/// Draws bullet traces over all that each camera drew, through every wall: the path of each shot and, where it hit,
/// a small cross with the surface normal. It lives on the project's object, for the whole run, and shows only while
/// DebugConfig::ShowBulletTraces is on.
///
/// While the switch is on it also records the shots that it hears on the event bus: each hit as a line from the
/// shot's origin, and a shot that hit nothing as a line along its direction. It keeps the latest of those, and forgets
/// them all when a scene is unloaded, since their points belong to that scene.
class BulletTraceDrawer : public Component {
public:
    struct TraceEntry {
        Vec3 Start;
        Vec3 End;
        Vec3 HitPoint;
        Vec3 HitNormal;
        bool IsHit = false;
    };

    /// One line of the overlay.
    struct Segment {
        Vec3 from;
        Vec3 to;
        Color color;
    };

    static constexpr Color ColorHit{0.15f, 1.0f, 0.15f, 0.9f};
    static constexpr Color ColorMiss{1.0f, 1.0f, 0.15f, 0.5f};
    static constexpr Color ColorCross{1.0f, 0.2f, 0.2f, 1.0f};
    static constexpr Color ColorNorm{0.2f, 0.9f, 1.0f, 0.8f};
    /// The length of each arm of the cross at a hit.
    static constexpr float CrossSize = 0.08f;
    /// The normal's segment is the normal times this.
    static constexpr float NormalSize = 0.25f;

    /// How far a recorded shot that hit nothing is drawn: the range of a firearm as it comes.
    static constexpr float MissLength = 500.0f;
    /// Recording drops the oldest traces beyond this many, so that a long session draws no ever longer batch.
    static constexpr size_t MaxRecordedTraces = 1024;

    void AddTrace(const Vec3& start, const Vec3& end, const Vec3& hitPoint, const Vec3& hitNormal, bool isHit);
    void Clear();

    std::span<const TraceEntry> Traces() const { return _traces; }

    /// The lines of every trace, in the order in which they are drawn.
    std::vector<Segment> Segments() const;

    /// Shared by every drawer; null until something was first drawn.
    static const Material* LineMaterial();

    void Inject(Container& container) override;
    void OnEnable() override;
    void OnAfterUpdate() override;
    void OnDisable() override;

private:
    class Pass;

    /// The shot being fired; its hits follow it on the bus within the same update.
    struct PendingShot {
        Vec3 origin;
        Vec3 direction;
        Ref<SceneObject> instigator;
        bool hit = false;
    };

    void Draw(RenderContext& context);

    void OnShoot(const EventPayload& payload);
    void OnRaycastHit(const EventPayload& payload);
    void OnSceneUnloaded(const std::string& name);
    /// Ends the pending shot, as a miss when none of its rays hit.
    void FinishShot();
    void Record(const TraceEntry& entry);

    std::vector<TraceEntry> _traces;
    Ref<EventBus> _eventBus;
    std::optional<PendingShot> _shot;
    std::shared_ptr<Pass> _pass;
    MeshPtr _lines = std::make_shared<Mesh>();
};

}  // namespace rf
