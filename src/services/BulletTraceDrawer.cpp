/*
 * Turns shot and hit events into stored traces, and draws those as coloured lines from a render
 * pass. OnShoot opens a pending shot, OnRaycastHit records each hit and marks the shot, and
 * FinishShot records a miss if no hit came. FinishShot runs both after the update and before the
 * next shot opens, so several shots can share one update. Draw rebuilds a single line mesh from
 * the traces each time it runs.
 */
#include "services/BulletTraceDrawer.h"

#include "foundation/events/GameEvents.h"
#include "platform/core/Static.h"
#include "platform/injection/Container.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/RenderFeature.h"
#include "platform/scene/Scenes.h"
#include "services/DebugConfig.h"

namespace rf {
namespace {

Static<MaterialPtr> lineMaterial;

/// Unlit vertex colours, blended by their alpha, over everything: no culling, no depth test and no depth written.
Material& LineMaterialForDrawing() {
    MaterialPtr& material = lineMaterial;
    if (!material) {
        material = Material::Create("Hidden/Rubblefield/Lines");
        material->name = "BulletTraces";
        material->state.blend = BlendMode::Alpha;
        material->state.cull = CullMode::Off;
        material->state.depthWrite = false;
        material->state.depthTest = DepthTest::Always;
    }
    return *material;
}

}  // namespace

/// Hands each camera's finished picture to the drawer, before post-processing, so the lines are seen like the scene.
class BulletTraceDrawer::Pass final : public RenderFeature {
public:
    explicit Pass(BulletTraceDrawer& drawer) : _drawer(&drawer) { event = RenderEvent::BeforePostProcess; }

    void Execute(RenderContext& context) override {
        // The pipeline's list shares ownership of the pass, so the drawer is looked up on each run
        // and an empty reference draws nothing.
        if (BulletTraceDrawer* const drawer = _drawer) drawer->Draw(context);
    }

private:
    Ref<BulletTraceDrawer> _drawer;
};

// Appends whether or not the overlay is switched on, and without applying MaxRecordedTraces; that
// limit belongs to Record.
void BulletTraceDrawer::AddTrace(const Vec3& start, const Vec3& end, const Vec3& hitPoint, const Vec3& hitNormal,
                                 bool isHit) {
    _traces.push_back({start, end, hitPoint, hitNormal, isHit});
}

void BulletTraceDrawer::Clear() {
    _traces.clear();
}

// A miss gives one segment. A hit gives five: its path, three arms of the cross along the world
// axes, and the normal.
std::vector<BulletTraceDrawer::Segment> BulletTraceDrawer::Segments() const {
    std::vector<Segment> segments;
    for (const TraceEntry& trace : _traces) {
        segments.push_back({trace.Start, trace.End, trace.IsHit ? ColorHit : ColorMiss});
        if (!trace.IsHit) continue;
        for (const Vec3& direction : {axis::right, axis::up, axis::forward}) {
            // Half the size to each side of the point: 0.04 each way makes an arm of 0.08.
            const Vec3 arm = direction * (CrossSize * 0.5f);
            segments.push_back({trace.HitPoint - arm, trace.HitPoint + arm, ColorCross});
        }
        segments.push_back({trace.HitPoint, trace.HitPoint + trace.HitNormal * NormalSize, ColorNorm});
    }
    return segments;
}

const Material* BulletTraceDrawer::LineMaterial() {
    return lineMaterial->get();
}

void BulletTraceDrawer::Draw(RenderContext& context) {
    // Switching the overlay off hides the stored traces but does not clear them, so they show
    // again when it is switched back on.
    if (!*DebugConfig::ShowBulletTraces || _traces.empty()) return;
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    for (const Segment& segment : Segments()) {
        for (const Vec3& point : {segment.from, segment.to}) {
            // The index is taken before its vertex is added. Segments share no vertices, so the
            // indices simply count up and each pair makes one line: one hit uses ten vertices.
            indices.push_back(uint32_t(vertices.size()));
            vertices.push_back({point, axis::up, {}, Color32::From(segment.color)});
        }
    }
    // Unlimited bounds go in with the mesh, so they need not be worked out from the traces.
    const Bounds everywhere{Vec3(-infinity), Vec3(infinity)};
    _lines->Set(std::move(vertices), std::move(indices), &everywhere);
    context.DrawLines(*_lines, LineMaterialForDrawing());
}

void BulletTraceDrawer::Inject(Container& container) {
    // The bus may be absent, which is why OnEnable and OnDisable test for it. Traces added by hand
    // are still drawn without it.
    _eventBus = container.TryResolve<EventBus>();
}

void BulletTraceDrawer::OnEnable() {
    _pass = std::make_shared<Pass>(*this);
    Lighting::Pipeline().features.push_back(_pass);
    Scenes::OnUnloaded->Subscribe(this, &BulletTraceDrawer::OnSceneUnloaded);
    if (EventBus* const bus = _eventBus) {
        bus->Subscribe(GameEvents::OnShoot, this, &BulletTraceDrawer::OnShoot);
        bus->Subscribe(GameEvents::OnRaycastHit, this, &BulletTraceDrawer::OnRaycastHit);
    }
}

void BulletTraceDrawer::OnDisable() {
    if (EventBus* const bus = _eventBus) {
        bus->Unsubscribe(GameEvents::OnShoot, this, &BulletTraceDrawer::OnShoot);
        bus->Unsubscribe(GameEvents::OnRaycastHit, this, &BulletTraceDrawer::OnRaycastHit);
    }
    Scenes::OnUnloaded->Unsubscribe(this, &BulletTraceDrawer::OnSceneUnloaded);
    // The exchange empties _pass and yields the old pointer, and the erase compares pointers, so
    // other drawers' passes stay in the pipeline.
    std::erase(Lighting::Pipeline().features, std::shared_ptr<RenderFeature>(std::exchange(_pass, nullptr)));
    // A shot still pending is dropped without a miss line, while the recorded traces stay.
    _shot.reset();
}

// A firearm casts all of a shot's rays in the update that fired it, so by now the shot has had all its hits.
void BulletTraceDrawer::OnAfterUpdate() {
    FinishShot();
}

void BulletTraceDrawer::OnShoot(const EventPayload& payload) {
    // Comes before the new shot replaces _shot, or an earlier miss in the same update would be
    // lost.
    FinishShot();
    const ShootData* const shot = PayloadAs<ShootData>(payload);
    if (!shot || !*DebugConfig::ShowBulletTraces) return;
    _shot = PendingShot{shot->Origin, shot->Direction, shot->Instigator};
}

void BulletTraceDrawer::OnRaycastHit(const EventPayload& payload) {
    const RaycastHitData* const hit = PayloadAs<RaycastHitData>(payload);
    if (!hit || !*DebugConfig::ShowBulletTraces) return;
    // A ray of no shot that we heard, such as a bomb's shrapnel, shows only where it struck.
    const bool ofTheShot = _shot && _shot->instigator.Get() == hit->Instigator.Get();
    // A hit counts as part of the pending shot when both have the same instigator. Otherwise the
    // path has no length, and only the cross and normal can be seen.
    const Vec3 start = ofTheShot ? _shot->origin : hit->Point;
    // One hit is enough to rule out a miss line: a shot of eight rays with three hits leaves three
    // traces.
    if (ofTheShot) _shot->hit = true;
    Record({start, hit->Point, hit->Point, hit->Normal, true});
}

void BulletTraceDrawer::OnSceneUnloaded(const std::string&) {
    // The pending shot goes too, or the next FinishShot could record a miss from the unloaded
    // scene.
    _shot.reset();
    Clear();
}

void BulletTraceDrawer::FinishShot() {
    // Taking the shot out as it is read makes a second call in the same update do nothing.
    const std::optional<PendingShot> shot = std::exchange(_shot, std::nullopt);
    if (!shot || shot->hit) return;
    // Normalizing makes the length independent of the direction's size: from (0, 1, 0) along (0,
    // 0, 2), the line ends at (0, 1, 500).
    const Vec3 end = shot->origin + Normalized(shot->direction) * MissLength;
    Record({shot->origin, end, end, Vec3(0.0f), false});
}

void BulletTraceDrawer::Record(const TraceEntry& entry) {
    if (_traces.size() >= MaxRecordedTraces) {
        // Leaves the newest 1023, so the trace added next makes 1024. If AddTrace had brought the
        // list to 1500, the oldest 477 would go at once.
        _traces.erase(_traces.begin(), _traces.end() - std::ptrdiff_t(MaxRecordedTraces - 1));
    }
    AddTrace(entry.Start, entry.End, entry.HitPoint, entry.HitNormal, entry.IsHit);
}

}  // namespace rf
