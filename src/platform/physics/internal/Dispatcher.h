#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace rf::physics {

/// Bullet's dispatcher, whose pairs of a convex collider and a concave one (a mesh or the terrain) that already have
/// their algorithm are processed on the workers while this thread goes through the others. Such a pair keeps its one
/// manifold from its first step to its last and makes or frees none in between, nor touches another pair's, so
/// Bullet's manifolds keep their order, and each pair's contacts are the ones its serial processing gives.
class Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    /// The pairs run on the workers take the algorithms of their triangles from the worker's own spare, not from the
    /// shared pool.
    void* allocateCollisionAlgorithm(int size) override;
    void freeCollisionAlgorithm(void* block) override;

    /// Fewer such pairs than this are processed on this thread alone.
    static int spreadPairs;

    /// The pairs that the last step handed to the workers.
    int LastSpread() const { return _spread; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    std::vector<btBroadphasePair*> _settled;
    bool _spreading = false;  ///< Set and cleared while no worker runs pairs.
    int _spread = 0;
};

}  // namespace rf::physics
