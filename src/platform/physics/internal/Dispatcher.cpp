#include "platform/physics/internal/Dispatcher.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>

#include <cstdlib>

#include "platform/core/Static.h"
#include "platform/tasks/Jobs.h"

namespace rf::physics {
namespace {

constexpr int defaultSpreadPairs = 16;
/// Pairs to a batch: a pair against a mesh costs a few microseconds, one against a flat stretch of terrain less.
constexpr int pairsPerBatch = 4;

/// Set on the thread that runs a pair for the workers' job.
thread_local bool onSettledPair = false;

/// A pair that its algorithm processes without a manifold made or freed: a convex shape against a concave one.
bool Settled(const btBroadphasePair& pair) {
    if (!pair.m_algorithm) return false;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getCollisionShape();
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getCollisionShape();
    if (!(a->isConcave() && b->isConvex()) && !(a->isConvex() && b->isConcave())) return false;
    return dynamic_cast<const btConvexConcaveCollisionAlgorithm*>(pair.m_algorithm) != nullptr;
}

}  // namespace

int Dispatcher::spreadPairs = defaultSpreadPairs;

namespace {
const ResetHook resetSpread([] { Dispatcher::spreadPairs = defaultSpreadPairs; });
}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(NearCallback);
}

void Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The settled pairs are the job's; no pair's processing here changes which pairs are settled.
    if (static_cast<Dispatcher&>(dispatcher)._spreading && Settled(pair)) return;
    defaultNearCallback(pair, dispatcher, info);
}

void Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                           btDispatcher* dispatcher) {
    _spread = 0;
    _settled.clear();
    if (Jobs::WorkerCount() > 0 && !info.m_debugDraw && info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        btBroadphasePair* all = pairs->getOverlappingPairArrayPtr();
        for (int i = 0; i < pairs->getNumOverlappingPairs(); ++i) {
            if (Settled(all[i])) _settled.push_back(&all[i]);
        }
    }
    const int count = static_cast<int>(_settled.size());
    if (count < spreadPairs) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
        return;
    }
    _spreading = true;
    const auto run = [&](int i) {
        onSettledPair = true;
        defaultNearCallback(*_settled[static_cast<size_t>(i)], *this, info);
        onSettledPair = false;
    };
    JobHandle job = Jobs::ParallelFor(count, pairsPerBatch, run);
    job.Start();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    job.Complete();
    _spreading = false;
    _spread = count;
}

void* Dispatcher::allocateCollisionAlgorithm(int size) {
    if (onSettledPair) return btAlignedAlloc(static_cast<size_t>(size), 16);
    return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

}  // namespace rf::physics
