#include "platform/physics/internal/Dispatcher.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/core/Static.h"
#include "platform/tasks/Jobs.h"

namespace rf::physics {
namespace {

constexpr int defaultSpreadPairs = 16;
/// Pairs to a batch: a pair against a mesh costs a few microseconds, one against a flat stretch of terrain less.
constexpr int pairsPerBatch = 4;

/// The algorithms that a worker makes for the triangles of its pairs, one at a time: each is freed before the next
/// is made. Kept for the thread's next triangle, as the shared pool keeps them for the main thread.
class Spare {
public:
    Spare() = default;
    Spare(const Spare&) = delete;
    ~Spare() { btAlignedFree(_block); }

    void* Take(int size) {
        if (size > blockSize) return btAlignedAlloc(static_cast<size_t>(size), 16);
        void* block = std::exchange(_block, nullptr);
        return block ? block : btAlignedAlloc(blockSize, 16);
    }
    void GiveBack(void* block) { btAlignedFree(std::exchange(_block, block)); }

private:
    static constexpr int blockSize = 512;
    void* _block = nullptr;
};

/// Set on a worker while it runs a pair of the job; the main thread keeps to the shared pool.
thread_local bool onWorkerPair = false;
thread_local Spare spare;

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
    // The settled pairs are the job's. They were listed in the order of the pair array, which nothing processed here
    // moves or grows, so the list is in the order of their addresses.
    const auto& self = static_cast<const Dispatcher&>(dispatcher);
    if (self._spreading && std::ranges::binary_search(self._settled, &pair)) return;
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
    const auto run = [&, main = std::this_thread::get_id()](int i) {
        onWorkerPair = std::this_thread::get_id() != main;
        defaultNearCallback(*_settled[static_cast<size_t>(i)], *this, info);
        onWorkerPair = false;
    };
    JobHandle job = Jobs::ParallelFor(count, pairsPerBatch, run);
    job.Start();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    job.Complete();
    _spreading = false;
    _spread = count;
}

void* Dispatcher::allocateCollisionAlgorithm(int size) {
    if (onWorkerPair) return spare.Take(size);
    return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void Dispatcher::freeCollisionAlgorithm(void* block) {
    if (onWorkerPair) return spare.GiveBack(block);
    btCollisionDispatcher::freeCollisionAlgorithm(block);
}

}  // namespace rf::physics
