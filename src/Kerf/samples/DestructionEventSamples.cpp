/*
 * Listens to destruction events and turns them into log lines, tints and running totals. Each
 * component looks up a KerfCaller or BoxObj on its own object at start and subscribes its handlers
 * there; without one it stays silent. The fullest example clears its totals when a destruction
 * starts, adds to them with each batch and prints them on completion, so its figures rely on the
 * events coming in that order. All tints go through one helper that changes a single colour
 * property of the renderer.
 */
#include "Kerf/samples/DestructionEventSamples.h"

#include <fmt/format.h>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfParent.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

std::string Percent(float value, int decimals) {
    // The inner braces take the precision from the second argument, so 0.256 with one decimal
    // gives 25.6%.
    return fmt::format("{:.{}f}%", value * 100.0f, decimals);
}

const char* ConnectionText(KerfManager::ConnectionStateEnum state) {
    switch (state) {
        case KerfManager::ConnectionStateEnum::Disconnected: return "Disconnected";
        case KerfManager::ConnectionStateEnum::Connected: return "Connected";
        case KerfManager::ConnectionStateEnum::Anchored: return "Anchored";
    }
    // Reached only by a value that matches none of the cases. Without a default label, a
    // compiler's switch warning can point out an enumerator added later.
    return "Connected";
}

std::string NameOf(const Object* component) {
    // The cast yields null both for a null pointer and for an object that is not a component, so
    // either one prints as "null".
    const auto* const owned = dynamic_cast<const Component*>(component);
    return owned ? owned->Owner().name : std::string("null");
}

/// 63 of U+2500.
std::string Rule() {
    std::string rule;
    // The character takes three bytes in UTF-8, so it is appended as a string; the fill
    // constructor of std::string repeats only a single char.
    for (int i = 0; i < 63; ++i) rule += "─";
    return rule;
}

void TintBox(const BoxObj* box, const Color& color) {
    if (box) TintRenderer(box->meshRend.Get(), color);
}

void TintDebris(const KerfOneDebris* debris, const Color& color) {
    if (debris) TintRenderer(debris->meshRend.Get(), color);
}

}  // namespace

void TintRenderer(Component* renderer, const Color& color) {
    auto* const drawn = dynamic_cast<Renderer*>(renderer);
    // A null component and one that is not a renderer both end here, so callers can pass on
    // whatever reference they hold.
    if (!drawn) return;
    PropertyBlock block;
    // The current block is read first, so that what it already holds goes back together with the
    // new colour.
    drawn->GetPropertyBlock(block);
    block.SetColor("_BaseColor", color);
    drawn->SetPropertyBlock(block);
}

std::string VectorText(const Vec3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// ---- FullCallerFragmentEventExample

void FullCallerFragmentEventExample::OnStart() {
    caller = Owner().Get<KerfCaller>();
    KerfCaller* const source = caller;
    if (!source) return;
    source->OnFragmentBatchCreated.Subscribe(this, &FullCallerFragmentEventExample::HandleFragmentBatch);
    source->OnAllFragmentsComplete.Subscribe(this, &FullCallerFragmentEventExample::HandleAllFragmentsComplete);
    source->OnShootStart.Subscribe(this, &FullCallerFragmentEventExample::HandleDestructionStart);
    source->OnDestructionComplete.Subscribe(this, &FullCallerFragmentEventExample::HandleDestructionEnd);
}

void FullCallerFragmentEventExample::OnDestroy() {
    // The handlers are bound to this object, so they have to be detached before it goes. An event
    // added in OnStart needs its counterpart here.
    if (KerfCaller* const source = caller) {
        source->OnFragmentBatchCreated.Unsubscribe(this, &FullCallerFragmentEventExample::HandleFragmentBatch);
        source->OnAllFragmentsComplete.Unsubscribe(this, &FullCallerFragmentEventExample::HandleAllFragmentsComplete);
        source->OnShootStart.Unsubscribe(this, &FullCallerFragmentEventExample::HandleDestructionStart);
        source->OnDestructionComplete.Unsubscribe(this, &FullCallerFragmentEventExample::HandleDestructionEnd);
    }
}

void FullCallerFragmentEventExample::HandleDestructionStart(const CallerDataPtr& request) {
    // The totals describe one destruction; without this reset the next one would add to the
    // figures of the last, and its average progress would mix both.
    totalBatches = totalFragments = totalOneDebris = totalBoxObjFragments = 0;
    sourceToFragmentsMap.clear();
    allOneDebrisObjects.clear();
    batchProgressHistory.clear();
    // This is the start point from which the completion handler computes the duration and the
    // rate.
    destructionStartTime = Time::Now();
    destructionInProgress = true;
    Log::Info("<color=orange>DESTRUCTION STARTED</color> at position {}", VectorText(request->pos));
    Log::Info("   Mode: {}, Force: {}, CanSpawnDebris: {}", request->boxMode ? "Box" : "Sphere", request->force,
              BoolText(request->canSpawnDebris));
}

void FullCallerFragmentEventExample::HandleFragmentBatch(const KerfCaller::FragmentBatch& batch) {
    ++totalBatches;
    // This counts records, one per cut source, whereas the sum below counts the pieces in them:
    // two records with 3 and 4 pieces add 2 here and 7 to totalBoxObjFragments.
    totalFragments += int(batch.Fragments.size());
    totalOneDebris += int(batch.OneDebris.size());
    batchProgressHistory.push_back(batch.CreationProgress);
    int created = 0;
    // A null record adds no pieces, although it is still part of the record count.
    for (const auto& record : batch.Fragments) created += record ? int(record->CreatedKerfs.size()) : 0;
    totalBoxObjFragments += created;
    Log::Info("<color=cyan>BATCH #{}</color>", totalBatches);
    Log::Info("   Progress: <b>{}</b> | Complete: <b>{}</b>", Percent(batch.CreationProgress, 1),
              BoolText(batch.IsComplete));
    Log::Info("   Fragments: <b>{}</b> | BoxObjs: <b>{}</b> | OneDebris: <b>{}</b>", batch.Fragments.size(), created,
              batch.OneDebris.size());
    // Besides logging, this call fills sourceToFragmentsMap, so it has to come before the
    // statistics that print the map's size. With logDetailedInfo off the map stays empty and the
    // source count reads 0.
    if (logDetailedInfo) LogDetails(batch);
    if (colorCodeFragments) Tint(batch);
    if (showFragmentStats) LogStatistics();
}

void FullCallerFragmentEventExample::LogDetails(const KerfCaller::FragmentBatch& batch) {
    for (const auto& record : batch.Fragments) {
        if (!record) continue;
        Log::Info("         Source: <b>{}</b> → Created: <b>{}</b> fragments", NameOf(record->SourceBox.Get()),
                  record->CreatedKerfs.size());
        // The first batch of a source creates its entry and later batches append to it, so the
        // list gathers the pieces of that source over the whole destruction.
        std::vector<Ref<BoxObj>>& listed = sourceToFragmentsMap[record->SourceBox];
        listed.insert(listed.end(), record->CreatedKerfs.begin(), record->CreatedKerfs.end());
        for (size_t i = 0; i < record->CreatedKerfs.size() && i < 3; ++i) {
            const BoxObj* const box = record->CreatedKerfs[i].Get();
            // A null piece still uses up one of the three places, so fewer than three lines may
            // appear.
            if (!box) continue;
            Log::Info("         └─ Fragment[{}]: {} | Size: ({:.2f}, {:.2f}, {:.2f}) | Connection: {}", i,
                      box->Owner().name, box->sizeX, box->sizeY, box->sizeZ, ConnectionText(box->connectionState));
        }
        // The test also guards the unsigned subtraction, which would wrap below three. Five pieces
        // give up to three lines and then "and 2 more".
        if (record->CreatedKerfs.size() > 3) {
            Log::Info("         └─ ... and {} more fragments", record->CreatedKerfs.size() - 3);
        }
    }
    // Leaving here is fine only while the debris part comes last; anything added below it would be
    // skipped for batches without debris.
    if (batch.OneDebris.empty()) return;
    Log::Info("         OneDebris Objects: <b>{}</b>", batch.OneDebris.size());
    allOneDebrisObjects.insert(allOneDebrisObjects.end(), batch.OneDebris.begin(), batch.OneDebris.end());
    // Debris is listed up to five entries, but all of it has already been stored above.
    for (size_t i = 0; i < batch.OneDebris.size() && i < 5; ++i) {
        const KerfOneDebris* const debris = batch.OneDebris[i].Get();
        if (!debris) continue;
        const Vec3 scale = debris->Owner().LocalScale();
        Log::Info("         └─ OneDebris: {} | Scale: ({:.2f}, {:.2f}, {:.2f})", debris->Owner().name, scale.x, scale.y,
                  scale.z);
    }
    if (batch.OneDebris.size() > 5) {
        Log::Info("         └─ ... and {} more OneDebris objects", batch.OneDebris.size() - 5);
    }
}

void FullCallerFragmentEventExample::Tint(const KerfCaller::FragmentBatch& batch) const {
    for (const auto& record : batch.Fragments) {
        if (!record) continue;
        for (const Ref<BoxObj>& box : record->CreatedKerfs) TintBox(box.Get(), fragmentColor);
    }
    // Debris has a colour of its own, so that it can be told apart from the voxel pieces of the
    // same batch.
    for (const Ref<KerfOneDebris>& debris : batch.OneDebris) TintDebris(debris.Get(), oneDebrisColor);
}

void FullCallerFragmentEventExample::LogStatistics() const {
    Log::Info("   <color=green>CURRENT STATS</color>");
    Log::Info("   Batches: {}", totalBatches);
    // The total adds pieces and debris; totalFragments is left out because it counts records.
    Log::Info("   Fragments: BoxObjs={}, OneDebris={}, Total={}", totalBoxObjFragments, totalOneDebris,
              totalBoxObjFragments + totalOneDebris);
    Log::Info("   Sources: {} original objects fragmented", sourceToFragmentsMap.size());
    Log::Info("   Destruction in Progress: {}", BoolText(destructionInProgress));
    // Without this exit an empty history would mean reading the last element of an empty vector
    // and dividing by zero.
    if (batchProgressHistory.empty()) return;
    float sum = 0;
    for (const float progress : batchProgressHistory) sum += progress;
    // The average is the plain mean of the progress reported by each batch: 0.25, 0.5 and 1 show
    // as 100.0% current and 58.3% average.
    Log::Info("   Progress: Current={}, Average={}", Percent(batchProgressHistory.back(), 1),
              Percent(sum / float(batchProgressHistory.size()), 1));
}

void FullCallerFragmentEventExample::HandleAllFragmentsComplete(const KerfCaller::FragmentBatch& batch) {
    // The flag drops when the fragments are complete, without waiting for the separate event that
    // ends the pipeline.
    destructionInProgress = false;
    const float duration = Time::Now() - destructionStartTime;
    const std::string rule = Rule();
    // A synchronous destruction takes no game time: its rate is infinite, as a division by zero says.
    const float rate = float(totalOneDebris + totalBoxObjFragments) / duration;
    Log::Info("   <color=lime>DESTRUCTION COMPLETE!</color> Duration: <b>{:.2f}s</b>", duration);
    Log::Info("{}", rule);
    Log::Info("   <color=lime>FINAL STATISTICS</color>");
    Log::Info("      Total Batches: <b>{}</b>", totalBatches);
    Log::Info("      Total BoxObj Fragments: <b>{}</b>", totalBoxObjFragments);
    Log::Info("      Total OneDebris Objects: <b>{}</b>", totalOneDebris);
    Log::Info("      Source Objects Fragmented: <b>{}</b>", sourceToFragmentsMap.size());
    Log::Info("      Average Fragments per Second: <b>{:.1f}</b>", rate);
    Log::Info("   <color=lime>FRAGMENTATION BREAKDOWN</color>");
    for (const auto& [source, created] : sourceToFragmentsMap) {
        Log::Info("   {} → {} BoxObj fragments", NameOf(source.Get()), created.size());
    }
    Log::Info("   <color=lime>FINAL BATCH CONTENTS</color>");
    // These figures come from the batch that the completion event carries, while the statistics
    // above were added up batch by batch.
    Log::Info("   All Fragments: <b>{}</b>", batch.Fragments.size());
    Log::Info("   All OneDebris: <b>{}</b>", batch.OneDebris.size());
    Log::Info("   Progress: <b>{}</b>", Percent(batch.CreationProgress, 0));
    Log::Info("   Complete: <b>{}</b>", BoolText(batch.IsComplete));
    Log::Info("{}", rule);
}

void FullCallerFragmentEventExample::HandleDestructionEnd(const CallerDataPtr&) {
    Log::Info("🔚 <color=orange>DESTRUCTION PIPELINE FINISHED</color>");
}

// ---- OnFindHitBoxesExample

void OnFindHitBoxesExample::OnStart() {
    caller = Owner().Get<KerfCaller>();
    if (KerfCaller* const source = caller)
        source->OnFindHitBoxes.Subscribe(this, &OnFindHitBoxesExample::HandleFindHitBoxes);
}

void OnFindHitBoxesExample::OnDestroy() {
    if (KerfCaller* const source = caller)
        source->OnFindHitBoxes.Unsubscribe(this, &OnFindHitBoxesExample::HandleFindHitBoxes);
}

void OnFindHitBoxesExample::HandleFindHitBoxes(const KerfCaller::BoxList& boxes, const CallerDataPtr& request) {
    // The count is the length of the list, null entries included, so it can exceed the number of
    // lines that follow.
    Log::Info("Explosion hit {} objects at {}", boxes.size(), VectorText(request->pos));
    for (const BoxObj* box : boxes) {
        if (!box) continue;
        // The distance runs to the object's own position, not to its nearest surface, so a large
        // object hit on its face can still show a long one.
        Log::Info("Destroyed: {} at distance: {}", box->Owner().name, Distance(box->Owner().Position(), request->pos));
    }
}

// ---- OnFragmentsCreatedExample

void OnFragmentsCreatedExample::OnStart() {
    caller = Owner().Get<KerfCaller>();
    KerfCaller* const source = caller;
    if (!source) return;
    source->OnFragmentBatchCreated.Subscribe(this, &OnFragmentsCreatedExample::HandleBatch);
    source->OnAllFragmentsComplete.Subscribe(this, &OnFragmentsCreatedExample::HandleAllComplete);
}

void OnFragmentsCreatedExample::HandleBatch(const KerfCaller::FragmentBatch& batch) {
    // Progress is printed here as the raw fraction, so a half-finished destruction shows 0.5 and
    // not 50%.
    Log::Info("Fragment batch created: Count={}, OneDebris={}, Progress={}", batch.Fragments.size(),
              batch.OneDebris.size(), batch.CreationProgress);
    for (const auto& record : batch.Fragments) {
        if (!record) continue;
        for (const Ref<BoxObj>& created : record->CreatedKerfs) {
            const BoxObj* const box = created.Get();
            if (!box) continue;
            // Only pieces cut loose are pushed; connected and anchored ones are just tinted below.
            if (box->connectionState == KerfManager::ConnectionStateEnum::Disconnected) {
                // Before its parent exists a piece has nothing to push.
                if (const KerfParent* const parent = box->parentHolder.Get()) {
                    // The push is requested once per piece, not once per body: three loose pieces
                    // under one parent ask for 3000 upwards in total.
                    if (Rigidbody* const body = parent->rb) body->AddForce(axis::up * 1000.0f, ForceMode::Force);
                }
            }
            TintBox(box, Color{1, 0, 0, 1});
        }
    }
    for (const Ref<KerfOneDebris>& debris : batch.OneDebris)
        TintDebris(debris.Get(), Color{1, 0.92156863f, 0.015686275f, 1});
}

void OnFragmentsCreatedExample::HandleAllComplete(const KerfCaller::FragmentBatch& batch) {
    // The first number is again that of the records, one per source, not that of the pieces inside
    // them.
    Log::Info("All fragments complete! Total fragments: {}, OneDebris: {}", batch.Fragments.size(),
              batch.OneDebris.size());
}

// ---- OnFragmentsExample

void OnFragmentsExample::OnStart() {
    boxObj = Owner().Get<BoxObj>();
    // This event belongs to the single voxel object on the same owner, so cuts of other objects
    // are not reported here.
    if (BoxObj* const box = boxObj) box->OnFragmentsCreated.Subscribe(this, &OnFragmentsExample::HandleFragments);
}

void OnFragmentsExample::OnDestroy() {
    if (BoxObj* const box = boxObj) box->OnFragmentsCreated.Unsubscribe(this, &OnFragmentsExample::HandleFragments);
}

void OnFragmentsExample::HandleFragments(BoxObj* source,
                                         const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& fragments) {
    for (const auto& record : fragments) {
        if (!record) continue;
        // The sum grows over all events of this one object and is not lowered when pieces
        // disappear, so the "in scene" figure logged below is a running count of pieces created.
        totalFragments += int(record->CreatedKerfs.size());
        // The source may be null and is then logged by that word, while its pieces are still
        // counted and tinted.
        Log::Info("{} created {} fragments", source ? source->Owner().name : std::string("null"),
                  record->CreatedKerfs.size());
        Log::Info("Total fragments in scene: {}", totalFragments);
        for (const Ref<BoxObj>& box : record->CreatedKerfs) TintBox(box.Get(), Color{1, 0, 0, 1});
    }
}

// ---- OnHitExample

void OnHitExample::OnStart() {
    boxObj = Owner().Get<BoxObj>();
    if (BoxObj* const box = boxObj) box->OnHit.Subscribe(this, &OnHitExample::HandleHit);
}

void OnHitExample::OnDestroy() {
    if (BoxObj* const box = boxObj) box->OnHit.Unsubscribe(this, &OnHitExample::HandleHit);
}

void OnHitExample::HandleHit(BoxObj* box, const CallerDataPtr& request) {
    // This counts events, not damage: a hit adds one whatever its force, and even when the object
    // passed in is null.
    ++hitCount;
    Log::Info("{} was hit! Total hits: {}", box ? box->Owner().name : std::string("null"), hitCount);
    Log::Info("Hit at position: {}, force: {}", VectorText(request->pos), request->force);
}

}  // namespace rf
