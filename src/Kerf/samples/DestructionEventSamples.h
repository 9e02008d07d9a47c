#pragma once

#include <map>
#include <string>
#include <vector>

#include "Kerf/runtime/KerfCaller.h"
#include "platform/math/Color.h"

namespace rf {

/// Follows one destruction from start to finish through its caller's events: logs every batch, counts what was
/// built, and tints voxel-object fragments and one-box debris apart.
class FullCallerFragmentEventExample : public Component {
public:
    bool logDetailedInfo = true;
    bool showFragmentStats = true;
    bool colorCodeFragments = true;
    Color fragmentColor{0, 0, 1, 1};
    Color oneDebrisColor{1, 0.92156863f, 0.015686275f, 1};
    Ref<KerfCaller> caller;
    int totalBatches = 0;
    int totalFragments = 0;
    int totalOneDebris = 0;
    int totalBoxObjFragments = 0;
    std::map<Ref<BoxObj>, std::vector<Ref<BoxObj>>> sourceToFragmentsMap;
    std::vector<Ref<KerfOneDebris>> allOneDebrisObjects;
    std::vector<float> batchProgressHistory;
    float destructionStartTime = 0;
    bool destructionInProgress = false;

    void OnStart() override;
    void OnDestroy() override;

    void HandleDestructionStart(const CallerDataPtr& request);
    void HandleFragmentBatch(const KerfCaller::FragmentBatch& batch);
    void HandleAllFragmentsComplete(const KerfCaller::FragmentBatch& batch);
    void HandleDestructionEnd(const CallerDataPtr& request);

private:
    void LogDetails(const KerfCaller::FragmentBatch& batch);
    void Tint(const KerfCaller::FragmentBatch& batch) const;
    void LogStatistics() const;
};

/// Logs which voxel objects a request found, and how far each is from it.
class OnFindHitBoxesExample : public Component {
public:
    Ref<KerfCaller> caller;

    void OnStart() override;
    void OnDestroy() override;
    void HandleFindHitBoxes(const KerfCaller::BoxList& boxes, const CallerDataPtr& request);
};

/// Logs each batch, pushes falling fragments upwards and tints fragments red and debris yellow. It stays subscribed
/// when destroyed: its handlers end with it anyway.
class OnFragmentsCreatedExample : public Component {
public:
    Ref<KerfCaller> caller;

    void OnStart() override;
    void HandleBatch(const KerfCaller::FragmentBatch& batch);
    void HandleAllComplete(const KerfCaller::FragmentBatch& batch);
};

/// Counts and tints the fragments made from its own voxel object.
class OnFragmentsExample : public Component {
public:
    Ref<BoxObj> boxObj;
    int totalFragments = 0;

    void OnStart() override;
    void OnDestroy() override;
    void HandleFragments(BoxObj* source, const std::vector<KerfWorldPhysics::CreatedBoxDataPtr>& fragments);
};

/// Counts the hits on its own voxel object.
class OnHitExample : public Component {
public:
    Ref<BoxObj> boxObj;
    int hitCount = 0;

    void OnStart() override;
    void OnDestroy() override;
    void HandleHit(BoxObj* box, const CallerDataPtr& request);
};

/// Tints every material of a renderer through "_BaseColor", on the renderer alone.
void TintRenderer(Component* renderer, const Color& color);

/// How the samples print a vector: "(1.00, 2.00, 3.00)".
std::string VectorText(const Vec3& v);

}  // namespace rf
